// backend-console: looks after the embedded back end's data folder from a shell.
// It writes the records the application reads but never creates (the counters,
// the first administrator grant) and stands in for the mail links a person
// would follow (marking an address verified).
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/seeded_counters.hpp"
#include "platform/backend/embedded/email_address.hpp"
#include "platform/backend/embedded/embedded_backend.hpp"
#include "platform/loop/loop.hpp"

namespace {

using hb::backend::BackendError;
using hb::backend::EmbeddedBackend;
using hb::backend::Json;
using hb::backend::Path;
using hb::backend::PathError;

constexpr int kFailed = 1;
constexpr int kUsage = 2;

const char* const kFirstGrant = "admin_jog/1";

struct UsageError {
    std::string what;
};
struct Failure {
    std::string what;
};

void printUsage(std::ostream& out) {
    out << "usage: backend-console --data <application data folder> <command> [arguments]\n"
           "\n"
           "commands:\n"
           "  get <path>                  print the value stored at the path (JSON), or null\n"
           "  set <path> <json>|-         replace the value at the path ('-' reads JSON from stdin)\n"
           "  raise <counter-path>        raise the {idn} counter by one and print the new number\n"
           "  seed                        write each counter the application reads as {idn: 0} where missing\n"
           "  grant-admin <email> <name>  write the first administrator grant (admin_jog/1);\n"
           "                              refuses to replace an existing grant unless --force is given\n"
           "  verify <email>              mark the account's e-mail address verified\n"
           "  revoke-tokens <email>       end every stored sign-in of the account\n"
           "  outbox                      list the sent e-mails: file, recipient, subject, link\n"
           "\n"
           "A folder without a database gets one, with the counters seeded.\n";
}

Path pathArgument(const std::string& text) {
    try {
        return text == "/" ? Path() : Path::parse(text);
    } catch (const PathError& e) {
        throw UsageError{"bad path \"" + text + "\": " + e.what()};
    }
}

std::string emailArgument(const std::string& text) {
    const std::string address = hb::backend::embedded::normalizedEmail(text);
    if (!hb::backend::embedded::wellFormedEmail(address)) throw UsageError{"bad e-mail address \"" + text + "\""};
    return address;
}

void expectArguments(const std::vector<std::string>& args, std::size_t count, const char* shape) {
    if (args.size() != count + 1) throw UsageError{std::string("expected: ") + shape};
}

std::string shown(const std::optional<Json>& value) { return value ? value->dump(2) : "null"; }

int runCommand(EmbeddedBackend& backend, hb::loop::Loop& loop, const std::vector<std::string>& args, bool force) {
    const std::string& command = args[0];
    if (command == "get") {
        expectArguments(args, 1, "get <path>");
        std::cout << shown(backend.readNow(pathArgument(args[1]))) << "\n";
    } else if (command == "set") {
        expectArguments(args, 2, "set <path> <json>|-");
        const Path path = pathArgument(args[1]);
        std::string text = args[2];
        if (text == "-") text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        const Json value = Json::parse(text, nullptr, false);
        if (value.is_discarded()) throw UsageError{"the value is not valid JSON"};
        backend.writeNow(path, value);
        std::cout << "set " << (path.isRoot() ? "/" : path.str()) << "\n";
    } else if (command == "raise") {
        expectArguments(args, 1, "raise <counter-path>");
        const Path path = pathArgument(args[1]);
        std::optional<std::optional<std::int64_t>> answer;
        if (!backend.database().raiseCounter(path, [&](std::optional<std::int64_t> n) { answer = n; }))
            throw Failure{"the counter could not be raised (the database is busy or unreadable)"};
        loop.settle();
        if (!answer) throw Failure{"the counter did not answer"};
        if (!*answer) throw Failure{"the record at " + path.str() + " has no whole-number idn; nothing was written"};
        std::cout << **answer << "\n";
    } else if (command == "seed") {
        expectArguments(args, 0, "seed");
        backend.seedCounters(hb::app::seededCounters());
        for (const Path& c : hb::app::seededCounters()) std::cout << c.str() << " = " << shown(backend.readNow(c)) << "\n";
    } else if (command == "grant-admin") {
        expectArguments(args, 2, "grant-admin <email> <name>");
        const std::string email = emailArgument(args[1]);
        if (args[2].empty()) throw UsageError{"the name must not be empty"};
        const Path grant = Path::parse(kFirstGrant);
        if (const auto existing = backend.readNow(grant); existing && !force)
            throw Failure{std::string(kFirstGrant) + " already holds a grant:\n" + existing->dump(2) +
                          "\nuse --force to replace it"};
        // The grant record as the staff dialogs write it, with the administrator right.
        backend.writeNow(grant, Json{{"admin_name", args[2]},
                                     {"admin_email", email},
                                     {"admin_id", 1},
                                     {"admin_saved", "true"},
                                     {"jog_admin", true},
                                     {"jog_doktor", false}});
        std::cout << kFirstGrant << " = " << shown(backend.readNow(grant)) << "\n";
    } else if (command == "verify") {
        expectArguments(args, 1, "verify <email>");
        const std::string email = emailArgument(args[1]);
        if (!backend.markEmailVerified(email)) throw Failure{"no account has the address " + email};
        std::cout << email << " is verified\n";
    } else if (command == "revoke-tokens") {
        expectArguments(args, 1, "revoke-tokens <email>");
        const std::string email = emailArgument(args[1]);
        if (!backend.findAccount(email)) throw Failure{"no account has the address " + email};
        std::cout << "revoked " << backend.revokeTokensOf(email) << " sign-in token(s) of " << email << "\n";
    } else if (command == "outbox") {
        expectArguments(args, 0, "outbox");
        const auto mails = backend.outbox();
        if (mails.empty()) std::cout << "the outbox is empty\n";
        for (const auto& mail : mails) {
            std::cout << mail.file.filename().string() << "\n"
                      << "  to:      " << mail.to << "\n"
                      << "  subject: " << mail.subject << "\n"
                      << "  link:    " << (mail.link.empty() ? "-" : mail.link) << "\n";
        }
    } else {
        throw UsageError{"unknown command \"" + command + "\""};
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<std::filesystem::path> folder;
    bool force = false;
    std::vector<std::string> args;
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string a = argv[i];
            if (a == "--help" || a == "-h") {
                printUsage(std::cout);
                return 0;
            } else if (a == "--data") {
                if (i + 1 >= argc) throw UsageError{"--data needs a folder"};
                folder = argv[++i];
            } else if (a == "--force") {
                force = true;
            } else if (a.rfind("--", 0) == 0) {
                throw UsageError{"unknown option " + a};
            } else {
                args.push_back(a);
            }
        }
        if (!folder || folder->empty()) throw UsageError{"--data <folder> is required"};
        if (args.empty()) throw UsageError{"no command given"};

        // The application's data folder; its back end lives in <data>/backend.
        const std::filesystem::path backendFolder = *folder / "backend";
        const bool fresh = !std::filesystem::exists(backendFolder / "backend.sqlite");
        hb::loop::SystemClock clock;
        hb::loop::Loop loop(clock);
        EmbeddedBackend backend(loop, backendFolder);
        if (fresh) backend.seedCounters(hb::app::seededCounters());
        return runCommand(backend, loop, args, force);
    } catch (const UsageError& e) {
        std::cerr << "backend-console: " << e.what << "\n\n";
        printUsage(std::cerr);
        return kUsage;
    } catch (const Failure& e) {
        std::cerr << "backend-console: " << e.what << "\n";
        return kFailed;
    } catch (const BackendError& e) {
        std::cerr << "backend-console: " << e.what() << "\n";
        return kFailed;
    } catch (const std::exception& e) {
        std::cerr << "backend-console: " << e.what() << "\n";
        return kFailed;
    }
}
