/*
 * Turns the command line's arguments into one Options value, or into a single message saying why
 * they are refused. ParseOptions looks each argument up in two tables, one of plain flags and one
 * of options that take a value. The small parsers above it convert text to numbers and refuse
 * anything left over. Every table entry writes straight into the one Options being built, so a
 * refusal part way discards the whole of it. Rules that span several options are checked once all
 * arguments are read.
 */
#include "engine/app/Options.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

namespace hw {

namespace {
// from_chars takes a valid prefix and also reads "inf" and "nan", so the end check refuses "1.5s"
// and isfinite refuses the other two. Leading spaces, a plus sign and empty text fail too.
bool ParseDouble(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// True only if the whole text is a number that fits Int. Out may be changed even on false: "12x"
// stores 12 and then fails the end check. With an unsigned Int a minus sign is refused rather than
// wrapped round.
template <class Int>
bool ParseInt(const std::string& text, Int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// A limit as the message shows it: "0.0001", "10000000".
std::string Format(double value) {
    char text[32];
    // Ten significant digits keep a limit like 10000000 out of exponent form, and %g drops
    // trailing zeros.
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

// Splits at the first 'x': "1280x720" gives 1280 and 720, while "1280x720x2" fails because "720x2"
// is not a whole number. A missing side is empty text and fails as well.
bool ParseResolution(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    return ParseInt(text.substr(0, x), w) && ParseInt(text.substr(x + 1), h) && w > 0 && h > 0 && w <= MaxScreenSide &&
           h <= MaxScreenSide;
}
}  // namespace

const char* OptionsUsage() {
    return "usage: hatchworks [--headless] [--scene NAME] [--assets DIR] [--levels DIR] [--save-dir DIR]\n"
           "                  [--prefs FILE] [--script FILE] [--frames N | --seconds S] [--dt S] [--seed N]\n"
           "                  [--resolution WxH] [--dump-prefs FILE] [--dump-scene FILE] [--log FILE]\n"
           "                  [--screenshot FILE] [--edit-room N] [--developer] [--hash-every N]\n"
           "                  [--record FILE | --replay FILE] [--autoplay]\n"
           "       hatchworks --build-gamemap [--assets DIR] [--levels DIR]\n"
           "       hatchworks --check-world [--assets DIR] [--levels DIR]\n"
           "  --developer       a designer's or tester's run: developer shortcuts work (never stored)\n"
           "  --hash-every N    print the state hash after every N frames (same run, same hashes)\n"
           "  --record FILE     write every input of the run to a replay file\n"
           "  --replay FILE     play a replay back (headless or in a window) and check it ends the same\n"
           "  --autoplay        play a new game to the credits by itself (--seed N chooses the run)\n"
           "  --build-gamemap   write Resources/gamemap.json from the level files and stop\n"
           "  --check-world     check the level files, the world map file and the way through; list\n"
           "                    every problem with its room and exit 1 if there is any\n";
}

// Stops at the first problem and sets error only when it returns nothing. Args must not hold the
// program's name, since the first element is already read as an option. A repeated option keeps
// its last value. --help only sets its flag; the remaining arguments are still checked.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    // Each setter returns why a value is refused, or nothing.
    using Setter = std::function<std::string(const std::string&)>;
    // The setter keeps a reference to a field of o, so the table must not outlive this call.
    auto text = [](std::string& field) {
        return Setter([&field](const std::string& v) {
            field = v;
            return v.empty() ? std::string("it must not be empty") : std::string();
        });
    };
    // Both limits are allowed values. The returned text names the range and ends up in brackets in
    // the final message.
    auto number = [](double& out, const std::string& v, double min, double max, const char* what) -> std::string {
        if (!ParseDouble(v, out) || out < min || out > max)
            return std::string(what) + " from " + Format(min) + " to " + Format(max);
        return {};
    };
    std::map<std::string, Setter> valued = {
        {"--scene", text(o.scene)},
        {"--assets", text(o.assets)},
        {"--levels", text(o.levels)},
        {"--save-dir", text(o.saveDir)},
        {"--prefs", text(o.prefsFile)},
        {"--script", text(o.scriptFile)},
        {"--dump-prefs", text(o.dumpPrefs)},
        {"--dump-scene", text(o.dumpScene)},
        {"--log", text(o.logFile)},
        {"--screenshot", text(o.screenshot)},
        {"--frames",
         [&](const std::string& v) {
             int64_t n = 0;
             // 0 is a valid count, distinct from no count at all: RunMain then ends a run without
             // a driver before its first tick.
             if (!ParseInt(v, n) || n < 0 || n > MaxRunFrames)
                 return "a whole number of frames from 0 to " + std::to_string(MaxRunFrames);
             o.frames = n;
             return std::string();
         }},
        {"--seconds",
         [&](const std::string& v) {
             double s = 0;
             std::string why = number(s, v, 0, MaxRunSeconds, "seconds");
             if (why.empty()) o.seconds = s;
             return why;
         }},
        {"--dt",
         [&](const std::string& v) {
             double s = 0;
             // The range is checked on the double, before narrowing to float.
             std::string why = number(s, v, MinFrameTime, MaxFrameTime, "seconds per frame");
             if (why.empty()) o.dt = static_cast<float>(s);
             return why;
         }},
        {"--seed",
         [&](const std::string& v) {
             if (!ParseInt(v, o.seed)) return std::string("a whole number from 0 to 18446744073709551615");
             // Lets a run with seed 0 be told from one without a seed; RunMain seeds the generator
             // only when this is set.
             o.seedGiven = true;
             return std::string();
         }},
        {"--resolution",
         [&](const std::string& v) {
             return ParseResolution(v, o.width, o.height) ? std::string()
                                                          : std::string("WIDTHxHEIGHT, each from 1 to 16384");
         }},
        {"--edit-room",
         [&](const std::string& v) {
             return ParseInt(v, o.editRoom) && o.editRoom > 0 ? std::string() : std::string("a room number above 0");
         }},
        {"--hash-every",
         [&](const std::string& v) {
             return ParseInt(v, o.hashEvery) && o.hashEvery > 0 ? std::string() : std::string("a number of frames above 0");
         }},
        {"--record", text(o.recordFile)},
        {"--replay", text(o.replayFile)},
    };
    std::map<std::string, bool*> flags = {
        {"--headless", &o.headless}, {"--help", &o.help}, {"-h", &o.help},
        {"--developer", &o.developer}, {"--build-gamemap", &o.buildGamemap},
        {"--autoplay", &o.autoplay}, {"--check-world", &o.checkWorld}};

    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Flags take no value, so the next argument is read as an option of its own.
        if (auto f = flags.find(a); f != flags.end()) {
            *f->second = true;
            continue;
        }
        auto v = valued.find(a);
        if (v == valued.end()) {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = "option " + a + " needs a value";
            return std::nullopt;
        }
        // The next argument is the value whatever it looks like, so "--frames -5" reaches the
        // setter and is refused there by range, not as an unknown option.
        const std::string& value = args[++i];
        if (std::string why = v->second(value); !why.empty()) {
            error = "bad value '" + value + "' for " + a + " (" + why + ")";
            return std::nullopt;
        }
    }
    // Checked after the loop because options come in any order: --dt may follow the --seconds it
    // is weighed against.
    if (o.frames && o.seconds) {
        error = "--frames and --seconds exclude each other";
        return std::nullopt;
    }
    if (!o.recordFile.empty() && !o.replayFile.empty()) {
        error = "--record and --replay exclude each other";
        return std::nullopt;
    }
    // One source of input at a time.
    const int drivers = (o.scriptFile.empty() ? 0 : 1) + (o.replayFile.empty() ? 0 : 1) + (o.autoplay ? 1 : 0);
    if (drivers > 1) {
        error = "--script, --replay and --autoplay exclude each other";
        return std::nullopt;
    }
    // The frame count of a run in seconds must stay a count.
    if (o.seconds && *o.seconds / static_cast<double>(o.dt) > static_cast<double>(MaxRunFrames)) {
        error = "--seconds " + Format(*o.seconds) + " at --dt " + Format(o.dt) + " is more than " +
                std::to_string(MaxRunFrames) + " frames";
        return std::nullopt;
    }
    return o;
}

}  // namespace hw
