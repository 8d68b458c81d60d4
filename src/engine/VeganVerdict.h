#pragma once

namespace ostrel {

struct VeganVerdict
{
};

} // namespace ostrel
