// backend-console: looks after the embedded back end's data folder from a shell.
// It writes the records the application reads but never creates (the counters,
// the first administrator grant), stands in for the mail links a person would
// follow (marking an address verified), and checks a store for damage.
//
// It opens only a folder that holds a data store: a mistyped --data must not
// look like an empty store. `seed` and the --create flag make a new one (the
// folders user-only, the counters seeded). Every error is one line on stderr
// (control characters of what was typed shown escaped); a wrong use adds a
// hint to --help. Exit codes: 0 done, 1 failed, 2 wrong use or no data store.
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/seeded_counters.hpp"
#include "platform/backend/email_address.hpp"
#include "platform/backend/embedded/embedded_backend.hpp"
#include "platform/device/private_files.hpp"
#include "platform/loop/loop.hpp"
#include "platform/utf8/utf8.hpp"

namespace {

namespace fs = std::filesystem;
using hb::backend::BackendError;
using hb::backend::EmbeddedBackend;
using hb::backend::Json;
using hb::backend::Path;
using hb::backend::PathError;
using hb::utf8::printable;

constexpr int kDone = 0;
// Also the answer of `check` for a damaged store, so a script can tell damage from a wrong use.
constexpr int kFailed = 1;
constexpr int kUsage = 2;

// Both the path that grant-admin reads and writes and the name it shows in its messages.
const char* const kFirstGrant = "admin_jog/1";

// Something the user asked for that cannot be: exit 2 with a hint to --help.
struct UsageError {
    // A field, not a what() function: neither this type nor Failure derives from std::exception,
    // so main needs a handler for each.
    std::string what;
};
// Something that went wrong doing it: exit 1.
struct Failure {
    std::string what;
};

// Kept by hand beside runCommand and parse: a new command or option has to be added here too.
void printUsage(std::ostream& out) {
    out << "usage: backend-console --data <application data folder> [--create] [--force] <command> [arguments]\n"
           "\n"
           "commands:\n"
           "  get <path>                  print the value stored at the path (JSON), or null\n"
           "  set <path> <json>|-         replace the value at the path ('-' reads JSON from stdin)\n"
           "  raise <counter-path>        raise the {idn} counter by one and print the new number\n"
           "  seed                        write each counter the application reads as {idn: 0} where missing\n"
           "  grant-admin <email> <name>  write the first administrator grant (admin_jog/1), the address in\n"
           "                              the service's form (trimmed, lower case); refuses to replace an\n"
           "                              existing grant unless --force is given\n"
           "  verify <email>              mark the account's e-mail address verified\n"
           "  revoke-tokens <email>       end every stored sign-in of the account\n"
           "  outbox                      list the sent e-mails (file, recipient, subject, link) and the form\n"
           "                              posts kept for the mail scripts (file, script, fields in order)\n"
           "  check                       run SQLite's integrity check on the store and list the damaged\n"
           "                              counters; exit 1 when damaged\n"
           "\n"
           "The data folder must hold a data store (<folder>/backend/backend.sqlite). Only seed and\n"
           "--create make a new one where none is, with the counters seeded.\n";
}

Path pathArgument(const std::string& text) {
    try {
        // A lone slash means the root and is built directly. Any other text goes through the
        // parser, whose PathError is turned into a UsageError so that a mistyped path exits with 2
        // and not 1.
        return text == "/" ? Path() : Path::parse(text);
    } catch (const PathError& e) {
        throw UsageError{"bad path \"" + text + "\": " + e.what()};
    }
}

std::string emailArgument(const std::string& text) {
    // Brought to the service's form before it is checked and returned, so the callers look up and
    // store that form. The error quotes the text as it was typed.
    const std::string address = hb::backend::normalizedEmail(text);
    if (!hb::backend::wellFormedEmail(address)) throw UsageError{"bad e-mail address \"" + text + "\""};
    return address;
}

// "line 2, column 7" of the character at byte `offset`, counting letters, not bytes.
std::string placeIn(const std::string& text, std::size_t offset) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            ++line;
            // The newline itself counts in no column; the character after it is column 1 of the
            // next line.
            column = 1;
        } else if ((c & 0xC0) != 0x80) {
            // Continuation bytes (10xxxxxx) are passed over, so a letter counts once, at its lead
            // byte. In "á5" the digit is at byte 2 but in column 2, not 3. An offset beyond the
            // end gives the place just after the text.
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The parser building the value, which keeps the place of every mistake: a
// number too large for JSON comes as no parse_error and carries none itself.
class PlacedParser : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    // Keeps only a reference to the text, which must outlive the parser; jsonArgument holds both
    // for the whole parse.
    PlacedParser(Json& value, const std::string& text) : json_sax_dom_parser(value, true), text_(text) {}

    // Hides the base class's function rather than overriding a virtual one: sax_parse is a
    // template and calls it through the type of the pointer it gets, so it must be given a
    // PlacedParser. It throws in every case and never returns to the parser.
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
        std::string why = e.what();
        // The library's message starts with its own tag and often a place, ending in ": "; all of
        // that goes, as the place is worked out anew here. A message without a colon, such as the
        // one for a number too large, loses only its "[json...] " tag.
        if (const auto colon = why.find(": "); colon != std::string::npos) why.erase(0, colon + 2);
        else if (const auto bracket = why.find("] "); why.rfind("[json.", 0) == 0 && bracket != std::string::npos)
            why.erase(0, bracket + 2);
        // The parser reports how many bytes it has read, so the last one read is at position - 1.
        // Zero is kept apart because the unsigned subtraction would wrap round.
        const std::string place = placeIn(text_, position == 0 ? 0 : position - 1);
        throw UsageError{"the value is not valid JSON at " + place + ": " + why};
    }

private:
    const std::string& text_;
};

// The JSON of a `set`; a mistake is shown with the place where the parser stopped.
Json jsonArgument(const std::string& text) {
    Json value;
    PlacedParser parser(value, text);
    // The returned bool can be left alone: a mistake leaves through the exception in parse_error,
    // so the value is complete when this line is passed.
    Json::sax_parse(text, &parser);
    return value;
}

void expectArguments(const std::vector<std::string>& args, std::size_t count, const char* shape) {
    // args[0] is the command itself, hence the one more. Each command calls this before it reads
    // its arguments, which keeps args[1] and args[2] within the list.
    if (args.size() != count + 1) throw UsageError{std::string("expected: ") + shape};
}

// Stored text that an older build let in is shown with replacement characters.
std::string shown(const std::optional<Json>& value, int indent = 2) {
    return value ? value->dump(indent, ' ', false, Json::error_handler_t::replace) : "null";
}

// The root is shown as the same "/" that pathArgument accepts.
std::string shown(const Path& path) { return path.isRoot() ? "/" : path.str(); }

int check(const fs::path& data, const fs::path& backendFolder) {
    // A static call on the folder: no EmbeddedBackend is built and no loop runs for a check.
    const auto report = EmbeddedBackend::checkStore(backendFolder, hb::app::counterPlaces());
    if (report.sound) {
        std::cout << "the data store in " << printable(data.string()) << " is sound\n";
        return kDone;
    }
    std::cout << "the data store in " << printable(data.string()) << " is damaged:\n";
    for (const auto& problem : report.problems) std::cout << "  " << printable(problem) << "\n";
    for (const auto& counter : report.damagedCounters)
        std::cout << "  damaged counter (its idn must be a whole number from 0 to 2147483647): " << printable(counter)
                  << "\n";
    return kFailed;
}

// Relies on parse for at least one argument. A command that can't be done leaves by an exception,
// so reaching the end means success. Only grant-admin looks at force.
int runCommand(EmbeddedBackend& backend, hb::loop::Loop& loop, const std::vector<std::string>& args, bool force) {
    const std::string& command = args[0];
    if (command == "get") {
        expectArguments(args, 1, "get <path>");
        std::cout << shown(backend.readNow(pathArgument(args[1]))) << "\n";
    } else if (command == "set") {
        expectArguments(args, 2, "set <path> <json>|-");
        const Path path = pathArgument(args[1]);
        std::string text = args[2];
        // Read only after the path has been accepted, so a bad path fails without waiting for
        // input. A lone "-" is not valid JSON, so it can't be mistaken for a value.
        if (text == "-") text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        // The JSON is parsed before writeNow is entered, so a malformed value leaves the store
        // untouched.
        backend.writeNow(path, jsonArgument(text));
        std::cout << "set " << shown(path) << "\n";
    } else if (command == "raise") {
        expectArguments(args, 1, "raise <counter-path>");
        const Path path = pathArgument(args[1]);
        // Three states in one: the outer optional is empty until the callback has run, the inner
        // one is empty when the counter refused, and otherwise it holds the new number.
        std::optional<std::optional<std::int64_t>> answer;
        if (!backend.database().raiseCounter(path, [&](std::optional<std::int64_t> n) { answer = n; }))
            throw Failure{"the counter could not be raised (the database is busy or unreadable)"};
        // Lets the loop deliver a waiting callback before the answer is read. The callback writes
        // to a local variable by reference, so it has to run before this branch ends.
        loop.settle();
        if (!answer) throw Failure{"the counter did not answer"};
        if (!*answer)
            throw Failure{"the record at " + shown(path) +
                          " is a damaged counter (its idn must be a whole number from 0 to 2147483647) or a full one; "
                          "nothing was written"};
        std::cout << **answer << "\n";
    } else if (command == "seed") {
        expectArguments(args, 0, "seed");
        // On a fresh store run() has already seeded the counters; this call serves a store that
        // was there before but lacks some of them.
        backend.seedCounters(hb::app::seededCounters());
        // Read back from the store, so a counter that already existed is listed with its own value
        // and not with zero.
        for (const Path& c : hb::app::seededCounters()) std::cout << c.str() << " = " << shown(backend.readNow(c)) << "\n";
    } else if (command == "grant-admin") {
        expectArguments(args, 2, "grant-admin <email> <name>");
        const std::string email = emailArgument(args[1]);
        if (args[2].empty()) throw UsageError{"the name must not be empty"};
        const Path grant = Path::parse(kFirstGrant);
        // Both arguments have been checked by now, and nothing is written before this test. The
        // old grant is shown on one line, so whoever adds --force can see what will be lost.
        if (const auto existing = backend.readNow(grant); existing && !force)
            throw Failure{std::string(kFirstGrant) + " already holds a grant (" + shown(existing, -1) +
                          "); give --force to replace it"};
        // The grant record as the staff dialogs write it, with the administrator right.
        backend.writeNow(grant, Json{{"admin_name", args[2]},
                                     {"admin_email", email},
                                     {"admin_id", 1},
                                     {"admin_saved", "true"},
                                     {"jog_admin", true},
                                     {"jog_doktor", false}});
        // Prints what the store now returns rather than what was sent to it.
        std::cout << kFirstGrant << " = " << shown(backend.readNow(grant)) << "\n";
    } else if (command == "verify") {
        expectArguments(args, 1, "verify <email>");
        const std::string email = emailArgument(args[1]);
        if (!backend.markEmailVerified(email)) throw Failure{"no account has the address " + email};
        std::cout << email << " is verified\n";
    } else if (command == "revoke-tokens") {
        expectArguments(args, 1, "revoke-tokens <email>");
        const std::string email = emailArgument(args[1]);
        // Asked first so that an unknown address is an error; the count alone could not tell it
        // from an account without stored sign-ins.
        if (!backend.findAccount(email)) throw Failure{"no account has the address " + email};
        std::cout << "revoked " << backend.revokeTokensOf(email) << " sign-in token(s) of " << email << "\n";
    } else if (command == "outbox") {
        expectArguments(args, 0, "outbox");
        // E-mails and kept form posts share one numbering: listed in its order.
        std::map<std::string, std::string> listed;
        // The file name is the key, so the map sorts e-mails and form posts together whichever
        // list is read first. Each text goes through printable, so a line break inside a subject
        // can't break up the listing.
        for (const auto& mail : backend.outbox())
            listed[mail.file.filename().string()] =
                "  to:      " + printable(mail.to) + "\n" + "  subject: " + printable(mail.subject) + "\n" +
                "  link:    " + (mail.link.empty() ? "-" : printable(mail.link)) + "\n";
        for (const auto& post : backend.outboxFormPosts()) {
            // From here to the end of the block this string hides the function shown(), as does
            // the name bound in the printing loop below.
            std::string shown = "  post to: " + printable(post.path) + "\n";
            for (const auto& [name, value] : post.fields) shown += "    " + printable(name) + ": " + printable(value) + "\n";
            listed[post.file.filename().string()] = shown;
        }
        if (listed.empty()) std::cout << "the outbox is empty\n";
        for (const auto& [file, shown] : listed) std::cout << printable(file) << "\n" << shown;
    } else {
        throw UsageError{"unknown command \"" + command + "\""};
    }
    return kDone;
}

struct Invocation {
    // Empty when --data was not given; parse refuses that as well as an empty name, so run may
    // dereference it unchecked.
    std::optional<fs::path> folder;
    bool force = false;
    bool create = false;
    std::vector<std::string> args;
};

// Options may stand before, between or after the command and its arguments; what is left keeps its
// order in args, the command first. When --data is given twice, the later one counts.
Invocation parse(int argc, char** argv) {
    Invocation in;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--data") {
            if (i + 1 >= argc) throw UsageError{"--data needs a folder"};
            in.folder = argv[++i];
        } else if (a == "--force") {
            in.force = true;
        } else if (a == "--create") {
            in.create = true;
        } else if (a.rfind("--", 0) == 0) {
            // Only words with two dashes are taken for options, so the "-" of `set` and a negative
            // number such as -5 pass through as arguments.
            throw UsageError{"unknown option " + a};
        } else {
            in.args.push_back(a);
        }
    }
    if (!in.folder || in.folder->empty()) throw UsageError{"--data <folder> is required"};
    if (in.args.empty()) throw UsageError{"no command given"};
    return in;
}

int run(int argc, char** argv) {
    // Looked for before anything else is parsed, so help is shown even without --data or beside an
    // unknown option, and the exit code is 0.
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") {
            printUsage(std::cout);
            return kDone;
        }
    }
    const Invocation in = parse(argc, argv);
    const fs::path& data = *in.folder;
    // The application's data folder; its back end lives in <data>/backend.
    const fs::path backendFolder = data / "backend";
    std::error_code ec;
    // Fresh only when the entry is certainly absent. A link is not followed, so one that leads
    // nowhere still counts as present, and a folder that can't be searched gives an error status
    // other than not_found. Neither is taken for a place where a new store may be made. The
    // error_code form keeps these cases from throwing.
    const bool fresh = fs::symlink_status(backendFolder / "backend.sqlite", ec).type() == fs::file_type::not_found;
    const bool creating = in.create || in.args[0] == "seed";
    // Stands before every step that could create something, and before `check` too, so a mistyped
    // folder is reported and left as it was.
    if (fresh && !creating)
        throw UsageError{"the folder " + data.string() +
                         " holds no data store (no backend/backend.sqlite); check the --data folder, "
                         "or give --create to make a new store there"};
    // Branches off before the back end is opened, as check() works on the folder alone.
    if (in.args[0] == "check") {
        expectArguments(in.args, 0, "check");
        return check(data, backendFolder);
    }
    // Only for a new store: the folder of an existing one is not touched here.
    if (fresh && !hb::device::files::makePrivateFolder(data))
        throw Failure{"cannot make the data folder " + data.string()};
    hb::loop::SystemClock clock;
    // The clock, the loop and the back end are each handed to the next, and are destroyed in the
    // reverse order, so none goes while a later one may still use it. Keep them declared in this
    // order.
    hb::loop::Loop loop(clock);
    EmbeddedBackend backend(loop, backendFolder);
    // Uses the answer taken before the back end was opened; asking now could find a store file
    // that opening has just made.
    if (fresh) backend.seedCounters(hb::app::seededCounters());
    return runCommand(backend, loop, in.args, in.force);
}

// One line, whatever the message holds.
void say(const std::string& what) { std::cerr << "backend-console: " << printable(what) << "\n"; }

}  // namespace

// Picks the exit code by the kind of exception. Failure and the standard exceptions, among them
// those of the file system, share the return of 1 at the end; only a UsageError adds the hint and
// returns 2.
int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const UsageError& e) {
        say(e.what);
        std::cerr << "Run backend-console --help for the commands and options.\n";
        return kUsage;
    } catch (const Failure& e) {
        say(e.what);
    } catch (const std::exception& e) {
        say(e.what());
    }
    return kFailed;
}
