#include "scan/barcode/BarcodeScanSession.h"
#include "scan/barcode/BarcodeFrameReader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace ostrel {
namespace {

using namespace std::chrono_literals;

const QString code = QStringLiteral("5000159407236");
const QString otherCode = QStringLiteral("96385074");

/// A session on a clock the test moves by hand, with what it reports.
struct BarcodeScanSessionTest : ::testing::Test
{
    std::chrono::milliseconds now {100'000};
    BarcodeScanSession session {[this] { return now; }};
    QStringList reads;
    QStringList failures;
    int scanningChanges = 0;

    BarcodeScanSessionTest()
    {
        QObject::connect(&session, &BarcodeScanSession::codeRead, [this](const QString &read) { reads.append(read); });
        QObject::connect(&session, &BarcodeScanSession::failed,
            [this](const QString &description) { failures.append(description); });
        QObject::connect(&session, &BarcodeScanSession::scanningChanged, [this] { ++scanningChanges; });
    }
};

TEST_F(BarcodeScanSessionTest, ReportsTheFirstCodeOfARunOnceAndEndsIt)
{
    session.offerCode(code); // before the sheet opens
    EXPECT_TRUE(reads.isEmpty());

    session.start();
    EXPECT_TRUE(session.isScanning());
    session.offerCode(code);
    session.offerCode(otherCode); // the next frames, or a second code in the same picture
    session.offerCode(code);
    EXPECT_EQ(reads, QStringList {code});
    EXPECT_FALSE(session.isScanning());
    EXPECT_EQ(scanningChanges, 2);

    // Closing the sheet without a read ends a run that reports nothing.
    now += 10s;
    session.start();
    session.stop();
    session.offerCode(otherCode);
    EXPECT_EQ(reads, QStringList {code});
}

TEST_F(BarcodeScanSessionTest, KeepsTwoSecondsBetweenReadsAcrossRuns)
{
    session.start();
    session.offerCode(code);
    ASSERT_EQ(reads.size(), 1);

    // The sheet opens again at once, still facing the same code: held back until two seconds have passed.
    now += 300ms;
    session.start();
    session.offerCode(code);
    now += 1699ms;
    session.offerCode(code);
    EXPECT_EQ(reads.size(), 1);
    EXPECT_TRUE(session.isScanning()) << "a read held back does not end the run";

    now += 1ms;
    session.offerCode(otherCode);
    EXPECT_EQ(reads, (QStringList {code, otherCode}));

    // The interval runs from the last reported read, not from the start of a run.
    now += 5s;
    session.start();
    session.offerCode(code);
    EXPECT_EQ(reads.size(), 3);
}

TEST_F(BarcodeScanSessionTest, ReportsTheSameCodeAgainSoAFailedLookupCanBeRetried)
{
    session.start();
    session.offerCode(code);
    // The lookup fails or is cancelled; the user opens the scanner and reads the same code.
    now += 4s;
    session.start();
    session.offerCode(code);
    now += 4s;
    session.start();
    session.offerCode(code);
    EXPECT_EQ(reads, (QStringList {code, code, code}));
}

TEST_F(BarcodeScanSessionTest, ReportsAScannerErrorAsAnErrorNeverAsACode)
{
    session.start();
    session.reportError(QStringLiteral("Camera access was denied"));
    EXPECT_FALSE(session.isScanning());
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures.at(0), QStringLiteral("Camera access was denied"));
    EXPECT_TRUE(reads.isEmpty());

    // A second error in a row is reported again: nothing remembers the first.
    session.start();
    session.reportError(QStringLiteral("Camera access was denied"));
    EXPECT_EQ(failures.size(), 2);

    // An error is not a read: a code right after it is reported at once.
    session.start();
    session.offerCode(code);
    EXPECT_EQ(reads, QStringList {code});

    // Errors outside a run, or after its code, change nothing.
    session.reportError(QStringLiteral("late"));
    EXPECT_EQ(failures.size(), 2);
}

TEST_F(BarcodeScanSessionTest, RefusesTextThatIsNotAProductCode)
{
    session.start();
    // What a scanner error used to turn into, and other text that must never reach a lookup.
    for (const QString &text :
        {QStringLiteral("Scan failed"), QStringLiteral("failed_scan"), QStringLiteral("No Barcode"), QString(),
            QStringLiteral("12345"), QStringLiteral("https://example.org/5000159407236")})
        session.offerCode(text);
    EXPECT_TRUE(reads.isEmpty());
    EXPECT_TRUE(session.isScanning()) << "a refused text does not end the run";
    session.offerCode(BarcodeScanSession::simulatedCode());
    EXPECT_EQ(reads, QStringList {QStringLiteral("5000159407236")});
}

TEST_F(BarcodeScanSessionTest, AFollowedReaderReadsOnlyDuringARun)
{
    auto reader = std::make_unique<BarcodeFrameReader>();
    session.follow(reader.get());
    EXPECT_FALSE(reader->isActive());
    session.start();
    EXPECT_TRUE(reader->isActive());

    emit reader->codeRead(code);
    EXPECT_EQ(reads, QStringList {code});
    EXPECT_FALSE(reader->isActive()) << "the run ended with its code";

    now += 3s;
    session.start();
    session.reportError(QStringLiteral("gone"));
    EXPECT_FALSE(reader->isActive());

    // Following another reader lets go of the first; a reader destroyed first is simply gone.
    auto second = std::make_unique<BarcodeFrameReader>();
    session.start();
    session.follow(second.get());
    EXPECT_FALSE(reader->isActive());
    EXPECT_TRUE(second->isActive());
    emit reader->codeRead(otherCode);
    EXPECT_EQ(reads.size(), 1);
    second.reset();
    session.stop();
    session.start();
    EXPECT_TRUE(session.isScanning());
}

} // namespace
} // namespace ostrel
