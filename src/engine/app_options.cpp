/*
 * Turns the command line into an AppOptions value, or into one error message for the first
 * argument that does not fit. Parse walks the arguments once; a flag with a value fetches it
 * through a local lambda that also moves the loop on, then hands the text to one of the small
 * parsers above it. Those parsers only report success or failure, except ParseChoice, which also
 * words its own error. Results gather in a local object that reaches the caller only when the
 * whole line was accepted.
 */
#include "engine/app_options.h"

#include <charconv>
#include <cstddef>
#include <string_view>

namespace engine {
namespace {

// Accepts the text only if from_chars uses all of it, so "12x", "-1", "+5" and numbers beyond 64
// bits fail. A false result may still have changed out: "12x" leaves 12 there.
bool ParseCount(std::string_view text, std::uint64_t& out) {
    if (text.empty()) {
        return false;
    }
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc{} && result.ptr == text.data() + text.size();
}

// "WxH" with two positive whole numbers.
bool ParseSize(std::string_view text, int& width, int& height) {
    // Splits at the first 'x': "540x960" gives "540" and "960", while "1x2x3" leaves "2x3", which
    // ParseCount refuses.
    const auto cross = text.find('x');
    if (cross == std::string_view::npos) {
        return false;
    }
    std::uint64_t w = 0;
    std::uint64_t h = 0;
    // The upper limit also keeps the casts to int below from losing anything.
    constexpr std::uint64_t kLargest = 16384;
    if (!ParseCount(text.substr(0, cross), w) || !ParseCount(text.substr(cross + 1), h) || w == 0 || h == 0 ||
        w > kLargest || h > kLargest) {
        return false;
    }
    // Written only after both halves passed, so a refused size leaves width and height as they
    // were.
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// Works like ParseCount but takes a minus sign, so callers that need a range must check it
// themselves.
bool ParseInt(std::string_view text, int& out) {
    if (text.empty()) {
        return false;
    }
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc{} && result.ptr == text.data() + text.size();
}

using NativeAnswer = AppOptions::NativeAnswer;

struct Choice {
    std::string_view name;
    NativeAnswer answer;
};
// These tables decide which answers each flag accepts; their order is also the order in which
// ParseChoice lists them in its error.
constexpr Choice kAdChoices[] = {{"watch", NativeAnswer::Watch},       {"success", NativeAnswer::Success},
                                 {"cancel", NativeAnswer::Cancel},     {"fail", NativeAnswer::Fail},
                                 {"loadfail", NativeAnswer::LoadFail}, {"error", NativeAnswer::Error}};
constexpr Choice kLoginChoices[] = {{"success", NativeAnswer::Success}, {"fail", NativeAnswer::Fail}};
constexpr Choice kPayChoices[] = {
    {"success", NativeAnswer::Success}, {"cancel", NativeAnswer::Cancel}, {"fail", NativeAnswer::Fail}};

// The answer named by text; false, with the choices in `error`, for any other text.
template <std::size_t N>
bool ParseChoice(std::string_view flag, std::string_view text, const Choice (&choices)[N], NativeAnswer& out,
                 std::string& error) {
    // Collects the names while searching, so the list is complete exactly when nothing matched,
    // for example "success|cancel|fail" for --pay.
    std::string names;
    for (const Choice& choice : choices) {
        if (choice.name == text) {
            out = choice.answer;
            return true;
        }
        names += names.empty() ? "" : "|";
        names += choice.name;
    }
    error = std::string(flag) + " needs " + names + ", not '" + std::string(text) + "'";
    return false;
}

}  // namespace

const char* AppOptions::Usage() {
    return "usage: zorvek [--headless] [--frames N] [--script FILE] [--trace FILE] [--seed S]\n"
           "              [--data-dir DIR] [--server URL] [--unpaced] [--window WxH] [--font PATH]\n"
           "              [--assets DIR] [--load-type 0|1|3] [--data-version N]\n"
           "              [--ads watch|success|cancel|fail|loadfail|error] [--ad-seconds 1-15]\n"
           "              [--login success|fail] [--pay success|cancel|fail] [--help]\n";
}

bool AppOptions::Parse(int argc, const char* const argv[], AppOptions& out, std::string& error) {
    // Parsing into a local copy leaves out untouched on every failing return, even if some flags
    // were already read.
    AppOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag(argv[i]);
        // Flags with a value take the next argument; another flag there means it is missing.
        auto value = [&](std::string_view& text) {
            // The bounds test must come first, as it guards the reads of argv[i + 1]. Only a
            // leading "--" marks a flag, so "-5" still passes as a value, which --data-version
            // accepts.
            if (i + 1 >= argc || std::string_view(argv[i + 1]).empty() ||
                std::string_view(argv[i + 1]).starts_with("--")) {
                error = std::string(flag) + " needs a value";
                return false;
            }
            // Advances the loop's own index; otherwise the next round would take the value for a
            // flag.
            text = argv[++i];
            return true;
        };
        std::string_view text;
        if (flag == "--headless") {
            options.mHeadless = true;
        } else if (flag == "--unpaced") {
            options.mUnpaced = true;
        } else if (flag == "--help" || flag == "-h") {
            // Parsing goes on after --help, so a bad argument later in the line still makes Parse
            // fail.
            options.mHelp = true;
        } else if (flag == "--frames") {
            if (!value(text)) {
                return false;
            }
            // Zero is refused because mFrames uses 0 for a run without a frame limit, which is
            // asked for by leaving the flag out.
            if (!ParseCount(text, options.mFrames) || options.mFrames == 0) {
                error = "--frames needs a positive whole number, not '" + std::string(text) + "'";
                return false;
            }
        } else if (flag == "--seed") {
            if (!value(text)) {
                return false;
            }
            std::uint64_t seed = 0;
            if (!ParseCount(text, seed)) {
                error = "--seed needs a whole number, not '" + std::string(text) + "'";
                return false;
            }
            options.mSeed = seed;
        } else if (flag == "--window") {
            if (!value(text)) {
                return false;
            }
            if (!ParseSize(text, options.mWindowWidth, options.mWindowHeight)) {
                error = "--window needs a size WxH (e.g. 540x960), not '" + std::string(text) + "'";
                return false;
            }
        } else if (flag == "--load-type") {
            int loadType = 0;
            if (!value(text)) {
                return false;
            }
            if (!ParseInt(text, loadType) || loadType < 0 || loadType > 3) {
                error = "--load-type needs 0 (text), 1 or 3 (binary), not '" + std::string(text) + "'";
                return false;
            }
            // The range check above lets 2 through so that it gets this more exact message.
            if (loadType == 2) {
                error =
                    "--load-type 2 (the stream form) is not supported: no data table reads from a stream; "
                    "use 0 (text), 1 or 3 (binary)";
                return false;
            }
            options.mLoadType = loadType;
        } else if (flag == "--data-version") {
            int dataVersion = 0;
            if (!value(text)) {
                return false;
            }
            if (!ParseInt(text, dataVersion)) {
                error = "--data-version needs a whole number, not '" + std::string(text) + "'";
                return false;
            }
            options.mDataVersion = dataVersion;
        } else if (flag == "--ads") {
            // mAds is optional and ParseChoice writes to a plain NativeAnswer, so the answer goes
            // through a local first.
            NativeAnswer answer = NativeAnswer::Watch;
            // If the value is missing, the short circuit keeps the message set by value() and
            // ParseChoice does not run.
            if (!value(text) || !ParseChoice(flag, text, kAdChoices, answer, error)) {
                return false;
            }
            options.mAds = answer;
        } else if (flag == "--login") {
            if (!value(text) || !ParseChoice(flag, text, kLoginChoices, options.mLogin, error)) {
                return false;
            }
        } else if (flag == "--pay") {
            if (!value(text) || !ParseChoice(flag, text, kPayChoices, options.mPay, error)) {
                return false;
            }
        } else if (flag == "--ad-seconds") {
            if (!value(text)) {
                return false;
            }
            if (!ParseInt(text, options.mAdSeconds) || options.mAdSeconds < 1 ||
                options.mAdSeconds > kMaxAdSeconds) {
                error = "--ad-seconds needs a whole number from 1 to " + std::to_string(kMaxAdSeconds) +
                        ", not '" + std::string(text) + "'";
                return false;
            }
        } else if (flag == "--script" || flag == "--trace" || flag == "--data-dir" || flag == "--server" ||
                   flag == "--font" || flag == "--assets") {
            if (!value(text)) {
                return false;
            }
            // The last arm stands for --data-dir. A flag added to the condition above needs its
            // own arm here, or its value lands in mDataDir.
            std::string& target = flag == "--script"   ? options.mScriptPath
                                  : flag == "--trace"  ? options.mTracePath
                                  : flag == "--server" ? options.mServerUrl
                                  : flag == "--font"   ? options.mFontPath
                                  : flag == "--assets" ? options.mAssetsDir
                                                       : options.mDataDir;
            target = text;
        } else {
            error = "unknown argument '" + std::string(flag) + "'";
            return false;
        }
    }
    // Each flag simply overwrites its option, so when one is repeated the last value counts.
    out = std::move(options);
    return true;
}

}  // namespace engine
