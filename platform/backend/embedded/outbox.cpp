/*
 * Keeps sent mails and form posts as numbered files in one folder and reads them back. send() and
 * keepFormPost() build the full text and pass it to file(), which gives it the next number in a
 * sequence shared by both kinds. list() and formPosts() pick one kind by extension and parse the
 * layout that the writers produced, so a change to the header lines, the blank line or the line
 * endings must be made on both sides.
 */
#include "platform/backend/embedded/outbox.hpp"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string_view>
#include <utility>
#include <system_error>

#include "platform/backend/database.hpp"
#include "platform/backend/embedded/secrets.hpp"
#include "platform/device/private_files.hpp"

namespace hb::backend::embedded {

namespace {

constexpr const char* kMailExtension = ".eml";
constexpr const char* kPostExtension = ".post";
constexpr const char* kPostContentType = "Content-Type: application/x-www-form-urlencoded; charset=UTF-8";

// RFC 5322 date, always in UTC and independent of the process locale.
std::string mailDate(std::time_t t) {
    static const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[64];
    // tm counts weekdays from Sunday as 0, months from January as 0 and years from 1900. A time of
    // 0 gives "Thu, 01 Jan 1970 00:00:00 +0000".
    std::snprintf(buf, sizeof buf, "%s, %02d %s %04d %02d:%02d:%02d +0000", days[tm.tm_wday], tm.tm_mday,
                  months[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

// Mail lines end in CRLF; the body is given with plain newlines.
std::string crlf(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 30);
    for (char c : text) {
        // Carriage returns in the input are dropped and one is put before each newline, so "a\nb"
        // and "a\r\nb" both become "a\r\nb" and no line ending is doubled.
        if (c == '\n') out += '\r';
        if (c != '\r') out += c;
    }
    return out;
}

// Header values are single lines: no header can be smuggled in through an address.
std::string oneLine(const std::string& value) {
    std::string out = value;
    std::replace(out.begin(), out.end(), '\r', ' ');
    std::replace(out.begin(), out.end(), '\n', ' ');
    return out;
}

// Gives the number in a file's name, or -1 for a name that is not a numbered mail or post:
// "000012.eml" gives 12, "12a.eml" gives -1. The ".sending-" files have no matching extension, so
// they are left out too.
long sequenceOf(const std::filesystem::path& file) {
    if (file.extension() != kMailExtension && file.extension() != kPostExtension) return -1;
    const std::string stem = file.stem().string();
    if (stem.empty() || !std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    return std::stol(stem);
}

// The numbered files of the folder, in number order; of one kind only when
// `extension` is given.
std::vector<std::filesystem::path> numberedFiles(const std::filesystem::path& folder,
                                                 const char* extension = nullptr) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // With the error code, a folder that does not exist yet gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && sequenceOf(entry.path()) >= 0 &&
            (!extension || entry.path().extension() == extension))
            files.push_back(entry.path());
    // Compared as numbers, because as text "1000000.eml" would come before "999999.eml". The file
    // name settles equal numbers, such as "1.eml" and "000001.eml", so the order is fixed.
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) {
                  return std::pair(sequenceOf(a), a.filename()) < std::pair(sequenceOf(b), b.filename());
              });
    return files;
}

// Read as binary to keep the CRLF pairs that formPosts() searches for. A file that cannot be
// opened gives an empty string.
std::string wholeText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

std::string trimmedEnd(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s;
}

}  // namespace

Outbox::Outbox(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path Outbox::send(const std::string& to, const std::string& subject, const std::string& body) {
    std::ostringstream mail;
    mail << "From: " << kSender << "\r\n"
         << "To: " << oneLine(to) << "\r\n"
         << "Subject: " << oneLine(subject) << "\r\n"
         << "Date: " << mailDate(std::time(nullptr)) << "\r\n"
         << "Message-ID: <" << randomHex(16) << "@auth.invalid>\r\n"
         << "MIME-Version: 1.0\r\n"
         << "Content-Type: text/plain; charset=UTF-8\r\n"
         << "Content-Transfer-Encoding: 8bit\r\n"
         << "\r\n"
         << crlf(body);

    return file(mail.str(), kMailExtension);
}

// Nothing is added after the encoded fields, so formPosts() can decode everything behind the blank
// line.
std::filesystem::path Outbox::keepFormPost(const std::string& scriptPath, const device::FormFields& fields) {
    return file("POST " + oneLine(scriptPath) + "\r\n" + kPostContentType + "\r\n\r\n" + device::encodeForm(fields),
                kPostExtension);
}

std::filesystem::path Outbox::file(const std::string& content, const char* extension) {
    // Written aside first (user-only: a mail carries its link, a post the
    // buyer's address), then linked under the next free number: a reader never
    // sees half a file, and two writers never take the same number.
    const std::filesystem::path temp = folder_ / (".sending-" + randomHex(8));
    // The order matters: the folder must exist before the temporary file, and the file must be
    // created with its mode before any content goes in. The first failure skips the rest.
    if (!device::files::makePrivateFolder(folder_) || !device::files::createExclusive(temp, 0600) ||
        !device::files::writeInto(temp, content)) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        throw BackendError("cannot write to the outbox " + folder_.string());
    }
    long next = 1;
    const auto existing = numberedFiles(folder_);
    // One past the highest number, not the first gap: with 1 and 3 present the next is 4, so
    // number order stays filing order.
    if (!existing.empty()) next = sequenceOf(existing.back()) + 1;
    for (int attempt = 0; attempt < 1000; ++attempt, ++next) {
        char name[32];
        std::snprintf(name, sizeof name, "%06ld%s", next, extension);
        const std::filesystem::path target = folder_ / name;
        std::error_code ec;
        // The number is free when no file of either kind holds it.
        const char* other = std::string_view(extension) == kMailExtension ? kPostExtension : kMailExtension;
        // The buffer is used again for the other kind's name; target already holds its own copy.
        std::snprintf(name, sizeof name, "%06ld%s", next, other);
        if (std::filesystem::exists(folder_ / name, ec)) continue;
        // A hard link fails when the target exists, where a rename would replace it. That failure
        // is how a number taken since the folder was listed is noticed, and the loop moves on to
        // the next one.
        std::filesystem::create_hard_link(temp, target, ec);
        if (!ec) {
            // Removes only the temporary name; the content stays under target.
            std::filesystem::remove(temp, ec);
            return target;
        }
        // Another number cannot cure any other error, so the search stops and the temporary file
        // is removed.
        if (ec != std::errc::file_exists) break;
    }
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    throw BackendError("cannot file into the outbox " + folder_.string());
}

std::vector<OutboxMail> Outbox::list() const {
    std::vector<OutboxMail> mails;
    for (const auto& file : numberedFiles(folder_, kMailExtension)) {
        std::ifstream in(file, std::ios::binary);
        OutboxMail mail;
        mail.file = file;
        std::string line;
        while (std::getline(in, line)) {
            // getline stops at the newline and leaves the carriage return, which would otherwise
            // keep the blank line from looking empty.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty()) break;  // end of the header block
            if (line.rfind("To: ", 0) == 0) mail.to = line.substr(4);
            if (line.rfind("Subject: ", 0) == 0) mail.subject = line.substr(9);
        }
        // The stream now stands just behind the blank line, so the remainder is the body.
        std::ostringstream rest;
        rest << in.rdbuf();
        std::string body;
        // Undoes crlf(), giving the body back with plain newlines.
        for (char c : rest.str())
            if (c != '\r') body += c;
        mail.body = body;
        const std::size_t at = body.find(kLinkScheme);
        if (at != std::string::npos) {
            // The link runs to the next space, tab or newline, or to the end of the body. If it
            // starts at 10 and a newline stands at 50, 40 characters are taken.
            const std::size_t end = body.find_first_of(" \t\n", at);
            mail.link = trimmedEnd(body.substr(at, end == std::string::npos ? std::string::npos : end - at));
        }
        mails.push_back(std::move(mail));
    }
    return mails;
}

std::vector<OutboxFormPost> Outbox::formPosts() const {
    std::vector<OutboxFormPost> posts;
    for (const auto& file : numberedFiles(folder_, kPostExtension)) {
        const std::string content = wholeText(file);
        OutboxFormPost post;
        post.file = file;
        const std::size_t lineEnd = content.find("\r\n");
        // Without a line break lineEnd is npos and the whole content counts as the request line.
        const std::string requestLine = content.substr(0, lineEnd);
        if (requestLine.rfind("POST ", 0) == 0) post.path = requestLine.substr(5);
        const std::size_t bodyAt = content.find("\r\n\r\n");
        // The 4 skips the two CRLF pairs. Without a blank line the post is still listed, with no
        // fields.
        if (bodyAt != std::string::npos) post.fields = device::decodeForm(content.substr(bodyAt + 4));
        posts.push_back(std::move(post));
    }
    return posts;
}

}  // namespace hb::backend::embedded
