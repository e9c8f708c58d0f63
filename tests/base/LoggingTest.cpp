/*
 * Checks how log calls are filtered, turned into text and passed to listeners, and how the log
 * writer puts them into dated files. The logger's level, listeners and date setting are static and
 * shared by the whole process, so the fixtures reset them around each test. A LogCapture collects
 * the lines from its creation on. The file tests read the files back from a temporary directory,
 * with a date that the test controls.
 */
#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "base/logging/FDebug.h"
#include "base/logging/LogWriter.h"
#include "tests/support/ErrorText.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"

namespace Quarn {
namespace {

using ELevel = FDebug::ELevel;
using Lines = std::vector<std::string>;
using Testing::ErrorText;
using Testing::LogCapture;

// Counts its own conversions, so the number in the text reveals whether an earlier call already
// built it.
struct CountsTexts {
    mutable int Count = 0;

    std::string ToString() const { return "text " + std::to_string(++Count); }
};

class Logging : public testing::Test {
protected:
    void SetUp() override { FDebug::Reset(); }
    void TearDown() override { FDebug::Reset(); }
};

TEST_F(Logging, TheMaskPicksLevelsAndSoftAssertionsAlsoNeedInfo) {
    const LogCapture log;
    FDebug::SetLevel(ELevel::Error);
    FDebug::Warn("masked");
    // A soft assertion needs its own level and Info together; with Error alone it stays silent.
    FDebug::AssertError(false, "masked with Info");
    FDebug::Error("uid:{1} {0}", 1.5F, 7);
    FDebug::SetLevel(ELevel::Error | ELevel::Info);
    FDebug::AssertError(true, "holds");
    FDebug::AssertWarn(false, "masked");
    // Without arguments the text is not treated as a pattern, so braces pass through unchanged.
    FDebug::AssertError(false, "lone {braces}");

    EXPECT_EQ(log.Lines(), (Lines{"uid:7 1.5", "lone {braces}"}));
    EXPECT_EQ(log.Errors(), log.Lines());
}

TEST_F(Logging, PatternArgumentsKeepTheirFormatAndABooleanReadsAsWhenAlone) {
    FDebug::SetIsAppendDate(false);
    const std::pair<std::string, const char*> cases[] = {
        {FDebug::Format(true), "True"},
        {FDebug::Format("{}", true), "True"},
        {FDebug::Format("{0}/{0}", false), "False/False"},
        {FDebug::Format("{:>4}|{:.2f}", 7, 1.5F), "   7|1.50"},
        {FDebug::Format("{:x}", uint8_t{255}), "ff"},
    };
    for (const auto& [line, expected] : cases) {
        EXPECT_EQ(line, expected);
    }
}

TEST_F(Logging, AValueBecomesTextOnlyWhenSomebodyReadsIt) {
    const CountsTexts value;
    // Nobody listens yet and the assertion below holds, so neither call may build the text. The
    // first listener must therefore see number 1.
    FDebug::Print(value);
    FDebug::Assert(true, "{}", value);
    const LogCapture log;
    FDebug::Print(value);
    EXPECT_EQ(log.Lines(), Lines{"text 1"});
}

TEST_F(Logging, AssertionsThrowTheBareTextWhateverTheMask) {
    FDebug::SetLevel(ELevel::None);
    // The mask only affects output. An assertion throws even at level None, and its message
    // carries no level or time.
    EXPECT_EQ(ErrorText([] { FDebug::Assert(false, "uid:{}", 3); }), "uid:3");
    EXPECT_EQ(ErrorText([] { FDebug::Assert(false, nullptr); }), "\"\"");
    EXPECT_EQ(ErrorText([] { FDebug::Assert(false, std::optional<int>()); }), "\"\"");
    EXPECT_THROW(FDebug::NotNull(std::unique_ptr<int>(), "missing"), NullReferenceError);
    // A pattern that asks for a missing argument must not hide the failed assertion: its raw text
    // still leads the message.
    EXPECT_TRUE(ErrorText([] { FDebug::Assert(false, "slip {3}", 1); }).starts_with("slip {3}"));
}

TEST_F(Logging, AnAbsentValueOfAnyKindLogsAsTwoQuotes) {
    const LogCapture log;
    const int three = 3;
    const int* nowhere = nullptr;
    FDebug::Info(nowhere);
    FDebug::Info(std::optional<int>());
    FDebug::Info(std::shared_ptr<std::string>());
    // Pointers print what they point to, and only a null one becomes two quotes.
    FDebug::Info("{0} and {1}", std::unique_ptr<int>(), &three);
    FDebug::Info(std::optional<std::string>("here"));
    EXPECT_EQ(log.Lines(), (Lines{"\"\"", "\"\"", "\"\"", "\"\" and 3", "here"}));
}

TEST_F(Logging, TheConsoleReplacesOtherListenersAndShowsLevelAndTime) {
    const LogCapture log;
    FDebug::SetIsAppendDate(true);
    // This drops the capture registered above, which is why it has no lines at the end.
    FDebug::RegisterToConsole();
    testing::internal::CaptureStdout();
    FDebug::Warn("careful");
    std::string line = testing::internal::GetCapturedStdout();

    // Turning each digit into 9 makes the time predictable while its layout is still compared.
    std::ranges::replace_if(
        line, [](char c) { return c >= '0' && c <= '9'; }, '9');
    EXPECT_EQ(line, "[Warn] [99:99:99.999] careful\n");
    EXPECT_EQ(log.Lines(), Lines{});
}

TEST_F(Logging, StopwatchesNestAndMustBeBalanced) {
    const LogCapture log;
    FDebug::BeginTestExecTime();
    FDebug::BeginTestExecTime();
    // Each end closes the most recent open begin, so inner finishes first; an end without a begin
    // throws.
    FDebug::EndTestExecTime("inner");
    FDebug::EndTestExecTime("outer");
    EXPECT_THROW(FDebug::EndTestExecTime("extra"), InvalidOperationError);
    EXPECT_TRUE(log.Contains("inner[") && log.Contains("outer[") && log.Contains("0s]"));
}

class LogFiles : public Logging {
protected:
    void SetUp() override {
        Logging::SetUp();
        FDebug::SetIsAppendDate(false);
    }

    FDate Today() const { return mToday; }
    // The writer asks Today for the date through this delegate, so a test can change the day by
    // editing mToday while the writer is open.
    LogWriter Open() { return {"game", mDirectory.Path(), false, {this, &LogFiles::Today}}; }
    std::string Read(const std::string& name) const { return mDirectory.Read("game-logs/" + name); }

    Testing::TempDirectory mDirectory;
    FDate mToday{2024, 3, 5};
};

TEST_F(LogFiles, AnErrorGoesToItsOwnFileAndFlushesBoth) {
    // Text already in the file must survive, because the writer appends.
    mDirectory.Write("game-logs/error-2024-03-05.log", "earlier\n\n");
    LogWriter writer = Open();
    FDebug::Warn("careful");
    FDebug::Error("broken");
    // No explicit flush was made: the error pushed out the waiting warning as well. The error
    // itself does not appear in the print file.
    EXPECT_EQ(Read("print-2024-03-05.log"), "careful\n\n");
    EXPECT_EQ(Read("error-2024-03-05.log"), "earlier\n\nbroken\n\n");

    writer.Dispose();
    FDebug::Warn("unheard");
    // Disposing leaves a closing line and stops listening, so the later warning is missing.
    EXPECT_EQ(Read("print-2024-03-05.log"), "careful\n\nDispose LogWriter\n\n");
}

TEST_F(LogFiles, ANewDateBeginsNewFilesEvenOnTheSameDayOfTheMonth) {
    LogWriter writer = Open();
    FDebug::Info("march");
    // The day stays 5, so comparing only the day of the month would keep writing to the March
    // file.
    mToday.Month = 4;
    FDebug::Info("april");
    writer.Flush(LogWriter::EType::Print, false);
    EXPECT_EQ(Read("print-2024-03-05.log"), "march\n\n");
    EXPECT_EQ(Read("print-2024-04-05.log"), "april\n\n");
}

TEST_F(LogFiles, LinesFromManyThreadsStayWhole) {
    constexpr int LINES_PER_THREAD = 100;
    const std::string letters = "abcd";
    LogWriter writer = Open();
    {
        std::vector<std::jthread> threads;
        for (const char letter : letters) {
            threads.emplace_back([&writer, letter] {
                for (int i = 0; i < LINES_PER_THREAD; ++i) {
                    // With its two line breaks each entry is 1102 characters, so the file can be
                    // cut into equal blocks, and each block must consist of a single letter.
                    FDebug::Info(std::string(1100, letter));
                    writer.Flush(LogWriter::EType::Print, false);
                }
            });
        }
    }
    const std::string text = Read("print-2024-03-05.log");
    ASSERT_EQ(text.size(), letters.size() * LINES_PER_THREAD * 1102);
    for (size_t at = 0; at < text.size(); at += 1102) {
        ASSERT_EQ(text.substr(at, 1102), std::string(1100, text[at]) + "\n\n");
    }
}

TEST_F(LogFiles, AWriterThatCannotOpenItsFilesFailsAndDoesNotListen) {
    // A directory with the log file's name makes opening fail.
    std::filesystem::create_directories(mDirectory.PathOf("game-logs/print-2024-03-05.log"));
    EXPECT_THROW(Open(), IOError);
    // The failed constructor must not leave a listener behind that points to a writer which never
    // existed.
    EXPECT_NO_THROW(FDebug::Error("nobody listens"));
}

TEST_F(LogFiles, AnExceptionThatEndsTheProcessIsLogged) {
    // The death test runs this in a separate process. An exception that leaves a thread's function
    // ends that process, and the parent then reads the file it left on disk.
    const auto crash = [this] {
        const LogWriter writer("game", mDirectory.Path(), true, [] { return FDate{2024, 3, 5}; });
        std::thread([] { throw FormatError("last words"); }).join();
    };
    EXPECT_DEATH(crash(), "");
    EXPECT_EQ(Read("error-2024-03-05.log"), "Quarn::FormatError: last words\n\n");
}

} // namespace
} // namespace Quarn
