#pragma once

#include "data/Reachability.h"

namespace ostrel::test {

/// A reachability answer set by the test; counts how often it was asked.
class FakeReachability : public Reachability
{
public:
    explicit FakeReachability(bool reachable = true)
        : m_reachable(reachable)
    { }

    [[nodiscard]] bool isNetworkReachable() override
    {
        ++m_calls;
        return m_reachable;
    }

    void setReachable(bool reachable) { m_reachable = reachable; }
    [[nodiscard]] int calls() const { return m_calls; }

private:
    bool m_reachable;
    int m_calls = 0;
};

} // namespace ostrel::test
