// A stored file brought into a local file over HTTP from a peer on
// 127.0.0.1 that answers whole, cuts the connection half-way, answers no
// success or says nothing: the target holds the whole file or nothing, an
// earlier file there is gone before the download starts, and no partial
// file is left beside it.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/device/http_client_curl.hpp"
#include "platform/fetch/file_download.hpp"
#include "platform/log/log.hpp"
#include "platform/loop/clock.hpp"
#include "platform/loop/loop.hpp"
#include "tests/testkit/temp_folder.hpp"

namespace {

using hb::fetch::DownloadEnd;
using hb::fetch::FileDownload;
namespace fs = std::filesystem;

// Byte i is i * 7 modulo 256, so byte 36 is 252 and byte 37 is 259 - 256 = 3. As 7 and 256 share
// no factor, each run of 256 bytes holds each byte value once, and a text-mode or NUL-terminated
// copy would not compare equal.
std::string pictureBytes(std::size_t n) {
    std::string bytes;
    for (std::size_t i = 0; i < n; ++i) bytes += static_cast<char>((i * 7) % 256);  // NULs and high bytes too
    return bytes;
}

// What the peer does with each request it reads.
enum class PeerAnswer { Whole, CutHalfWay, NotFound, ClosesSilently };

// A bare socket server: one connection at a time, each answered as told.
class CuttingPeer {
public:
    CuttingPeer(PeerAnswer answer, std::string body) : answer_(answer), body_(std::move(body)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port; getsockname() below reads back which one, and
        // url() needs it.
        addr.sin_port = 0;
        const int yes = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        // On failure port_ stays 0 and no thread starts, which bound() reports to the test.
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd_, 4) != 0) return;
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Started last, because serve() reads fd_, answer_ and body_ from the other thread.
        thread_ = std::thread([this] { serve(); });
    }
    // The flag goes up before the listening socket is shut down, so a serve() woken from accept()
    // finds it set or gets an error, and leaves either way. The join has to finish before the
    // members serve() uses are destroyed.
    ~CuttingPeer() {
        stopping_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        // Not joinable when bind() or listen() failed, since the thread was never started.
        if (thread_.joinable()) thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/riport/15/6.JPG"; }
    bool bound() const { return port_ > 0; }

private:
    void serve() {
        while (!stopping_) {
            const int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            std::string request;
            char buf[4096];
            // The blank line that ends the request headers may be split between two recv() calls,
            // so the search covers all the text gathered so far. If the client closes early, the
            // loop ends and the answer is tried all the same.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const auto n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0) break;
                request.append(buf, static_cast<std::size_t>(n));
            }
            // Counts the full body even for CutHalfWay: with 300000 bytes the header says 300000
            // while 150000 follow, and that difference is how the client can tell the file is
            // incomplete.
            const std::string length = "Content-Length: " + std::to_string(body_.size()) + "\r\n";
            std::string out;
            switch (answer_) {
            case PeerAnswer::Whole:
                out = "HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\n" + length + "Connection: close\r\n\r\n" + body_;
                break;
            case PeerAnswer::CutHalfWay:
                // The whole length promised, half of it sent, then the connection is gone.
                out = "HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\n" + length + "\r\n" + body_.substr(0, body_.size() / 2);
                break;
            case PeerAnswer::NotFound:
                // The nine bytes of "no such p" match the length, so this answer is complete and
                // only its status says failure.
                out = "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nno such p";
                break;
            // The text stays empty, the send loop is skipped, and the client sees the connection
            // close without a status line.
            case PeerAnswer::ClosesSilently: break;
            }
            for (std::size_t sent = 0; sent < out.size();) {
                // send() may accept only part of the data, so each round goes on from what was
                // sent. MSG_NOSIGNAL turns a client that has already gone into an error return;
                // otherwise SIGPIPE could end the test process.
                const auto n = ::send(c, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<std::size_t>(n);
            }
            ::shutdown(c, SHUT_RDWR);
            ::close(c);
        }
    }

    PeerAnswer answer_;
    std::string body_;
    int fd_ = -1;
    int port_ = 0;
    // Written by the destructor on the test's thread and read by serve() on its own, hence atomic.
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

// No file of its own: every URL here goes over HTTP.
class NoStore : public hb::backend::FileStore {
public:
    void upload(const hb::backend::Path&, hb::image::Bytes, UploadHandler) override {}
    void downloadUrl(const hb::backend::Path&, UrlHandler) override {}
    // Disowns each URL. The other methods drop their handlers uncalled, so a download waiting on
    // this store would get no answer.
    bool ownsUrl(const std::string&) const override { return false; }
    void download(const std::string&, DownloadHandler) override {}
};

class FileDownloadTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // curl takes proxies from the environment; the exemption keeps requests to the local peer
        // from going through one. Both spellings are set, replacing earlier values.
        setenv("NO_PROXY", "127.0.0.1", 1);
        setenv("no_proxy", "127.0.0.1", 1);
    }
    void SetUp() override {
        log.setSink([](const std::string&) {});
        fs::create_directories(root);
    }
    void TearDown() override {
        // With an error code remove_all() reports failure without throwing out of the teardown.
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // Starts the download and runs the loop until it answers (the workers run on their own).
    std::optional<DownloadEnd> run(const std::string& url, const fs::path& target) {
        std::optional<DownloadEnd> end;
        downloads.download(url, target, [&end](const DownloadEnd& e) { end = e; });
        // Up to 1000 rounds of 10 ms, so about ten seconds of real time; after that the result is
        // empty and the caller's has_value() check fails.
        for (int i = 0; i < 1000 && !end; ++i) {
            loop.runDue();
            if (!end) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return end;
    }
    std::vector<fs::path> filesIn(const fs::path& folder) const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename());
        return out;
    }
    static std::string contentOf(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Members are built in this order and destroyed in reverse: the loop needs the clock, the HTTP
    // client the loop and log, and the downloads all but the clock directly. Keep the order when
    // adding one.
    const fs::path root = hb::testkit::uniqueTempFolder("file-download");
    hb::loop::ManualClock clock;
    hb::loop::Loop loop{clock};
    hb::log::Log log;
    NoStore store;
    hb::device::CurlHttpClient http{loop, log};
    FileDownload downloads{loop, store, http};
};

TEST_F(FileDownloadTest, TheTargetHoldsTheWholeFileOrNothingAndNoPartialFileStays) {
    struct Case {
        const char* what;
        PeerAnswer answer;
        bool ok;
    };
    const Case cases[] = {
        {"the whole file", PeerAnswer::Whole, true},
        {"the connection cut half-way", PeerAnswer::CutHalfWay, false},
        {"no such file", PeerAnswer::NotFound, false},
        {"the peer closes without a word", PeerAnswer::ClosesSilently, false},
    };
    const std::string body = pictureBytes(300000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CuttingPeer peer(c.answer, body);
        ASSERT_TRUE(peer.bound());
        // A folder for each case, so that filesIn() sees nothing left by another.
        const fs::path dir = root / c.what;
        fs::create_directories(dir);
        const fs::path target = dir / "Csillag_RIPORT_6.JPG";
        // An earlier download of the same page lies there already.
        std::ofstream(target, std::ios::binary) << "an earlier download";
        // The stream that wrote the earlier file was a temporary, closed by the end of its
        // statement, so its contents are in place before the download begins.
        const auto end = run(peer.url(), target);
        ASSERT_TRUE(end.has_value());
        EXPECT_EQ(end->ok, c.ok) << end->error;
        if (c.ok) {
            EXPECT_EQ(end->bytes, body.size());
            EXPECT_EQ(contentOf(target), body);
            EXPECT_EQ(filesIn(dir), std::vector<fs::path>{"Csillag_RIPORT_6.JPG"});
        } else {
            EXPECT_FALSE(end->error.empty());
            // An empty folder proves both halves at once: the earlier file was removed and no
            // partial file took its place under whatever name.
            EXPECT_TRUE(filesIn(dir).empty()) << "the earlier file or a partial one stayed";
        }
    }
}

TEST_F(FileDownloadTest, AnAddressThatIsNoDownloadFailsWithoutARequest) {
    for (const std::string url : {"file:///etc/passwd", "ftp://127.0.0.1/x.JPG", "", "javascript:alert(1)"}) {
        SCOPED_TRACE(url);
        // The same target serves each address, so the earlier file is written anew in each round.
        const fs::path target = root / "x_RIPORT_1.JPG";
        std::ofstream(target) << "earlier";
        const auto end = run(url, target);
        ASSERT_TRUE(end.has_value());
        EXPECT_FALSE(end->ok);
        // Even a refused address costs the earlier file: the target is cleared whether or not a
        // transfer could start.
        EXPECT_FALSE(fs::exists(target));
    }
}

}  // namespace
