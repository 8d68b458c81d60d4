#pragma once

#include "FakeReachability.h"
#include "LoopbackHttpServer.h"
#include "WaitUntil.h"
#include "platform/Localisation.h"

#include "data/OpenFoodFactsClient.h"
#include "data/PersistenceController.h"
#include "data/ProductViewModel.h"
#include "platform/Console.h"
#include "platform/SettingsStore.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace ostrel::test {

/// What a lookup's completion received, and how often it was called.
struct LookupRecord
{
    int calls = 0;
    bool success = false;
    std::optional<QString> message;
    std::optional<LookupFailure> failure;

    /// For fetchProduct.
    ProductViewModel::LookupCompletion callback()
    {
        return [this](const LookupResult &result) {
            ++calls;
            success = result.success();
            message = result.message;
            failure = result.failure;
        };
    }
};

/// A view model over a store file and a settings file in a temporary folder, with the real lookup client
/// pointed at a loopback server and a reachability answer the test sets.
class ProductViewModelFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_settings = std::make_unique<SettingsStore>(m_dir.filePath(QStringLiteral("settings.ini")));
        openStore();
    }

    void TearDown() override
    {
        m_model.reset();
        m_client.reset();
        m_store.reset();
    }

    void openStore()
    {
        m_model.reset();
        m_store.reset();
        m_store = std::make_unique<PersistenceController>(m_dir.filePath(m_storeFile));
        ASSERT_TRUE(m_store->isLoaded()) << m_store->loadError().toStdString();
    }

    /// A new model over the current store; `apiBase` defaults to the loopback server.
    ProductViewModel &makeModel(std::optional<QUrl> apiBase = std::nullopt)
    {
        m_model.reset();
        m_client = std::make_unique<OpenFoodFactsClient>(&m_network, apiBase.value_or(m_server.baseUrl()));
        m_model = std::make_unique<ProductViewModel>(
            m_store->viewContext(), m_settings.get(), m_client.get(), &m_reachability);
        return *m_model;
    }

    /// Closes and reopens the store file and builds a new model on it, as a restart of the app does.
    ProductViewModel &restart()
    {
        openStore();
        return makeModel();
    }

    [[nodiscard]] StoreContext &context() const { return *m_store->viewContext(); }

    /// Makes every write of `event` ("INSERT" or "DELETE") on `table` fail until allowWrites().
    void refuseWrites(const QString &event, const QString &table)
    {
        QSqlQuery query(m_store->database());
        ASSERT_TRUE(query.exec(QStringLiteral("CREATE TEMP TRIGGER refuse_writes BEFORE %1 ON %2 "
                                              "BEGIN SELECT RAISE(ABORT, 'disk is full'); END")
                                   .arg(event, table)))
            << query.lastError().text().toStdString();
    }

    void allowWrites()
    {
        QSqlQuery query(m_store->database());
        ASSERT_TRUE(query.exec(QStringLiteral("DROP TRIGGER refuse_writes")));
    }

    /// Lets queued work and network answers that are already due run.
    static void settle()
    {
        waitUntil([] { return false; }, std::chrono::milliseconds {50});
    }

    [[nodiscard]] QStringList consoleLinesStartingWith(const QString &prefix) const
    {
        QStringList found;
        for (const QString &line : m_console.lines()) {
            if (line.startsWith(prefix))
                found.append(line);
        }
        return found;
    }

    QTemporaryDir m_dir;
    QString m_storeFile = QStringLiteral("store.sqlite");
    Localisation m_language {QStringLiteral("en")};
    ConsoleCapture m_console;
    LoopbackHttpServer m_server;
    QNetworkAccessManager m_network;
    FakeReachability m_reachability {true};
    std::unique_ptr<SettingsStore> m_settings;
    std::unique_ptr<PersistenceController> m_store;
    std::unique_ptr<OpenFoodFactsClient> m_client;
    std::unique_ptr<ProductViewModel> m_model;
};

} // namespace ostrel::test
