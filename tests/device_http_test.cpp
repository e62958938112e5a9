// Form posts and GETs through libcurl against a real peer on 127.0.0.1.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/device/http_client.hpp"
#include "platform/device/http_client_curl.hpp"
#include "platform/log/log.hpp"
#include "platform/loop/clock.hpp"
#include "platform/loop/loop.hpp"

namespace {
using hb::device::CurlHttpClient;
using hb::device::encodeForm;
using hb::device::FormFields;
using hb::device::HttpResult;

// Each row gives fields and the exact body expected. Escapes go byte by byte, so a two-byte letter
// such as á becomes %C3%A1. In "1+1 = 2" the plus turns into %2B, each blank into a plus and the
// equals sign into %3D, which gives 1%2B1+%3D+2.
TEST(EncodeForm, PercentEncodesUtf8BytesAndKeepsTheOrder) {
    struct Case {
        const char* what;
        FormFields fields;
        std::string expected;
    };
    // The row with line breaks and bytes passes a length of 6, because a string built from the
    // literal alone would end at the NUL and lose the last two bytes.
    const std::vector<Case> cases = {
        {"no fields", {}, ""},
        {"Hungarian letters and a blank",
         {{"szoveg", "árvíztűrő tükörfúrógép"}},
         "szoveg=%C3%A1rv%C3%ADzt%C5%B1r%C5%91+t%C3%BCk%C3%B6rf%C3%BAr%C3%B3g%C3%A9p"},
        {"German letters", {{"name", "Größe Übel"}}, "name=Gr%C3%B6%C3%9Fe+%C3%9Cbel"},
        {"separators in names and values", {{"a&b", "x=y&z"}}, "a%26b=x%3Dy%26z"},
        {"a plus is no blank", {{"sum", "1+1 = 2"}}, "sum=1%2B1+%3D+2"},
        {"blanks each become a plus", {{"gap", " a  b "}}, "gap=+a++b+"},
        {"empty value", {{"empty", ""}, {"next", "1"}}, "empty=&next=1"},
        {"empty name", {{"", "v"}}, "=v"},
        {"order kept, names repeated", {{"z", "1"}, {"a", "2"}, {"z", "3"}}, "z=1&a=2&z=3"},
        {"unreserved letters stay", {{"k", "AZaz09-._~"}}, "k=AZaz09-._~"},
        {"reserved and other marks", {{"k", "/?#%!*'()@:;,[]\"<>"}},
         "k=%2F%3F%23%25%21%2A%27%28%29%40%3A%3B%2C%5B%5D%22%3C%3E"},
        {"line breaks and bytes", {{"k", std::string("a\r\nb\x00\xff", 6)}}, "k=a%0D%0Ab%00%FF"},
    };
    for (const auto& c : cases) EXPECT_EQ(encodeForm(c.fields), c.expected) << c.what;
}

// Independent of the code under test: the peer's reading of a form body.
FormFields decodeForm(const std::string& body) {
    // Undoes the escapes of one name or value: a plus is a blank, and %C5%B1 becomes two bytes
    // that together are ű. A percent sign without two characters after it is kept as it stands.
    auto unescape = [](const std::string& s) {
        std::string out;
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '+') {
                out += ' ';
            } else if (s[i] == '%' && i + 2 < s.size()) {
                out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
                // Skips the two digits; the loop's own step takes care of the percent sign.
                i += 2;
            } else {
                out += s[i];
            }
        }
        return out;
    };
    FormFields fields;
    std::size_t start = 0;
    // Using <= lets an empty pair after a final & be read as well: "a=1&" gives a=1 and then an
    // empty name and value. An empty body would otherwise yield one empty pair, so it is ruled out
    // separately.
    while (start <= body.size() && !body.empty()) {
        // When no & is left, find returns npos, and min turns that into the end of the body. The
        // next start then lies past the end and stops the loop.
        const auto end = std::min(body.find('&', start), body.size());
        const std::string pair = body.substr(start, end - start);
        const auto eq = pair.find('=');
        // Split first, unescape second, so an escaped & or = inside a value cannot cut it in two.
        // A pair without = becomes a name with an empty value.
        fields.emplace_back(unescape(pair.substr(0, eq)), eq == std::string::npos ? "" : unescape(pair.substr(eq + 1)));
        start = end + 1;
    }
    return fields;
}

struct Received {
    std::string method;
    std::string path;
    std::string contentType;
    std::string body;
};

// The business's web site as a test sees it.
class Peer {
public:
    // The handlers run on the server's threads while the test runs on its own, so what they share
    // goes through mutex_. The redirect and the 404 are not recorded: received() lists just the
    // requests that reached the other three routes.
    Peer() {
        server_.Post("/air/mail.php", [this](const httplib::Request& req, httplib::Response& res) {
            record(req);
            res.set_content("thanks", "text/plain");
        });
        server_.Get("/pic.jpg", [this](const httplib::Request& req, httplib::Response& res) {
            record(req);
            res.set_content(picture(), "image/jpeg");
        });
        server_.Get("/moved.jpg", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/pic.jpg"); });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such picture", "text/plain");
        });
        // Records the request first and then holds the reply until release(), so a test can know
        // that a request is under way and be sure that it stays so.
        server_.Post("/slow", [this](const httplib::Request& req, httplib::Response& res) {
            record(req);
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return released_; });
            res.set_content("late", "text/plain");
        });
        // Binding happens before the thread starts, so the port is known when url() is first used.
        // A failed bind gives a negative port, which bound() reports.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // A stop() that comes before the listening starts is lost, and the join hangs.
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Order matters: a handler still held in /slow would keep the server from finishing, and the
    // join would wait for it, so the handlers are let go first.
    ~Peer() {
        release();
        server_.stop();
        thread_.join();
    }

    // The 70000 bytes are 273 full runs of 0 to 255 and 112 bytes more. That is well above the 16
    // kB libcurl hands over at a time by default, so a client has to join several pieces, and one
    // that treats the body as a C string would stop at the first byte.
    static std::string picture() {
        std::string bytes;
        for (int i = 0; i < 70000; ++i) bytes += static_cast<char>(i % 256);  // NULs and high bytes too
        return bytes;
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    bool bound() const { return port_ > 0; }
    // Hands out a copy made under the lock, since handlers may still be appending.
    std::vector<Received> received() const {
        std::lock_guard lock(mutex_);
        return received_;
    }
    // Returns false if fewer than n requests were recorded within ten seconds, so a failure ends
    // the test instead of hanging it.
    bool waitForRequests(std::size_t n) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return received_.size() >= n; });
    }
    void release() {
        {
            std::lock_guard lock(mutex_);
            // Set under the mutex, so a handler that has just checked the flag cannot miss the
            // wake-up. It stays set: later posts to /slow are answered at once.
            released_ = true;
        }
        changed_.notify_all();
    }

private:
    // Gives the lock back before returning, which /slow relies on: it locks the same mutex right
    // afterwards, and std::mutex cannot be taken twice by one thread.
    void record(const httplib::Request& req) {
        {
            std::lock_guard lock(mutex_);
            received_.push_back({req.method, req.path, req.get_header_value("Content-Type"), req.body});
        }
        changed_.notify_all();
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
    mutable std::mutex mutex_;
    // Serves two kinds of waiters, the test counting requests and the handlers waiting for
    // release, hence notify_all at both places that signal it.
    std::condition_variable changed_;
    std::vector<Received> received_;
    bool released_ = false;
};

// A port where nothing listens: bound once by us, then closed.
int closedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one; getsockname then tells which it was.
    addr.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

// Each test gets its own peer, loop, log and client. The client's workers do the transfers and the
// loop delivers the answers, so a test can look at the moment between the two by not running the
// loop.
class HttpClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // A proxy of the environment must not stand between us and 127.0.0.1.
        setenv("NO_PROXY", "127.0.0.1", 1);
        // libcurl reads both spellings, so both are overwritten; a value left in one of them could
        // still send the requests to a proxy.
        setenv("no_proxy", "127.0.0.1", 1);
    }
    void SetUp() override {
        ASSERT_TRUE(peer.bound());
        log.setSink([](const std::string&) {});
        log.keep(1000);
    }

    // Waits until the workers have handed back everything, without running the loop.
    bool workersDone() {
        // At most 1000 waits of 10 ms, about ten seconds. The answers stay queued on the loop,
        // which is what lets a test show that no worker called the handler itself.
        for (int i = 0; i < 1000 && loop.outstandingWork() > 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return loop.outstandingWork() == 0;
    }

    // The count shows a missing or doubled answer, which the result alone would hide; the thread
    // shows where the handler ran.
    struct Answer {
        int count = 0;
        HttpResult result;
        std::thread::id thread;
    };
    hb::device::HttpClient::Handler recordInto(Answer& a) {
        // Holds a reference, so the Answer must stay in place until the handler has run or the
        // client is gone.
        return [&a](const HttpResult& r) {
            ++a.count;
            a.result = r;
            a.thread = std::this_thread::get_id();
        };
    }

    Peer peer;
    hb::loop::ManualClock clock;
    hb::loop::Loop loop{clock};
    hb::log::Log log;
    // Declared last and so destroyed first, while the loop and the log it was given, and the peer
    // it may be talking to, still exist.
    std::unique_ptr<CurlHttpClient> client = std::make_unique<CurlHttpClient>(loop, log);
};

TEST_F(HttpClientTest, FormPostArrivesInOrderAndTheAnswerComesBackOnTheLoop) {
    const FormFields fields = {
        {"nev", "Kovács Ádám"},
        {"uzenet", "árvíztűrő tükörfúrógép & Größe = 1+1"},
        {"ures", ""},
        {"email", "Kiss.Anna@example.hu"},
        {"ar", "1500"},
    };
    Answer answer;
    client->postForm(peer.url("/air/mail.php"), fields, recordInto(answer));
    EXPECT_EQ(answer.count, 0);
    ASSERT_TRUE(workersDone());
    // The transfer is over but the loop has not run yet, so a count of 1 here would mean that a
    // worker thread called the handler.
    EXPECT_EQ(answer.count, 0) << "answered off the loop";
    loop.runDue();
    ASSERT_EQ(answer.count, 1);
    EXPECT_EQ(answer.thread, std::this_thread::get_id());
    EXPECT_TRUE(answer.result.ok) << answer.result.error;
    EXPECT_EQ(answer.result.status, 200);
    EXPECT_EQ(answer.result.body, "thanks");

    const auto got = peer.received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "POST");
    EXPECT_EQ(got[0].path, "/air/mail.php");
    EXPECT_EQ(got[0].contentType, "application/x-www-form-urlencoded; charset=UTF-8");
    EXPECT_EQ(got[0].body, encodeForm(fields));
    // Comparing with encodeForm alone would miss a mistake made there, so the body is also read
    // back by the test's own decoder.
    EXPECT_EQ(decodeForm(got[0].body), fields);
}

TEST_F(HttpClientTest, LogHasTheAddressAndStatusButNoBodyNorQuery) {
    Answer post, get;
    // Private data is placed in four spots: two form values, the query of the picture address and
    // the reply body "thanks". The number is searched without its plus, so that its encoded form
    // would be found as well.
    client->postForm(peer.url("/air/mail.php"), {{"telefon", "+36301234567"}, {"nev", "Kovacs"}}, recordInto(post));
    client->get(peer.url("/pic.jpg?alt=media&token=9f8e7d6c-secret"), recordInto(get));
    ASSERT_TRUE(loop.settle());
    ASSERT_EQ(post.count, 1);
    ASSERT_EQ(get.count, 1);
    ASSERT_TRUE(get.result.ok);
    std::string all;
    for (const auto& line : log.lines()) all += line + "\n";
    EXPECT_NE(all.find("/air/mail.php"), std::string::npos) << all;
    EXPECT_NE(all.find("200"), std::string::npos) << all;
    EXPECT_EQ(all.find("36301234567"), std::string::npos) << all;
    EXPECT_EQ(all.find("Kovacs"), std::string::npos) << all;
    EXPECT_EQ(all.find("thanks"), std::string::npos) << all;
    EXPECT_EQ(all.find("9f8e7d6c-secret"), std::string::npos) << all;
}

TEST_F(HttpClientTest, GetBringsBinaryBytesIntactAndFollowsRedirects) {
    Answer direct, moved;
    client->get(peer.url("/pic.jpg"), recordInto(direct));
    client->get(peer.url("/moved.jpg"), recordInto(moved));
    ASSERT_TRUE(loop.settle());
    // Both must end in the same picture. For the moved one, status 200 shows that the caller sees
    // the final answer and not the redirect.
    for (const Answer* a : {&direct, &moved}) {
        ASSERT_EQ(a->count, 1);
        EXPECT_TRUE(a->result.ok) << a->result.error;
        EXPECT_EQ(a->result.status, 200);
        EXPECT_EQ(a->result.body, Peer::picture());
    }
}

TEST_F(HttpClientTest, ErrorStatusIsNoSuccessButKeepsTheAnswer) {
    Answer answer;
    client->get(peer.url("/missing"), recordInto(answer));
    ASSERT_TRUE(loop.settle());
    ASSERT_EQ(answer.count, 1);
    // ok is about the status and not just the transfer: a complete reply with 404 is no success,
    // yet its status and text reach the caller.
    EXPECT_FALSE(answer.result.ok);
    EXPECT_EQ(answer.result.status, 404);
    EXPECT_EQ(answer.result.body, "no such picture");
}

TEST_F(HttpClientTest, RefusedUrlsAnswerNoSuccessLaterWithoutARequest) {
    // The rows fail for different reasons: a scheme other than http or https, nothing at all, no
    // scheme, no host, a blank or a line break. The last two point at the running peer, so sending
    // them anyway could show up in its list.
    const std::vector<std::string> refused = {
        "ftp://127.0.0.1/air/mail.php",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "",
        "127.0.0.1/air/mail.php",
        "http://",
        "https:///air/mail.php",
        peer.url("/air/mail.php") + " x",
        peer.url("/air/mail.php\n"),
    };
    for (const auto& url : refused) {
        SCOPED_TRACE(url);
        Answer post, get;
        client->postForm(url, {{"a", "1"}}, recordInto(post));
        client->get(url, recordInto(get));
        EXPECT_EQ(post.count + get.count, 0) << "answered inside the call";
        // No worker was given the request, yet the answer still waits for the loop, so callers see
        // the same order of events as with a real transfer.
        EXPECT_EQ(loop.outstandingWork(), 0);
        loop.runDue();
        for (const Answer* a : {&post, &get}) {
            ASSERT_EQ(a->count, 1);
            EXPECT_FALSE(a->result.ok);
            // Status 0 stands for no HTTP reply; the reason is in the error text.
            EXPECT_EQ(a->result.status, 0);
            EXPECT_FALSE(a->result.error.empty());
        }
    }
    EXPECT_TRUE(peer.received().empty());
}

TEST_F(HttpClientTest, ConnectionRefusedAnswersNoSuccess) {
    // The address is well formed, so unlike the refused ones it gets as far as connecting and
    // fails there.
    const std::string url = "http://127.0.0.1:" + std::to_string(closedPort()) + "/air/mail.php";
    Answer post, get;
    client->postForm(url, {{"a", "1"}}, recordInto(post));
    client->get(url, recordInto(get));
    ASSERT_TRUE(loop.settle());
    for (const Answer* a : {&post, &get}) {
        ASSERT_EQ(a->count, 1);
        EXPECT_FALSE(a->result.ok);
        EXPECT_EQ(a->result.status, 0);
        EXPECT_FALSE(a->result.error.empty());
    }
}

TEST_F(HttpClientTest, ManyRequestsAtOnceEachAnswerOnceWithTheirOwnResult) {
    constexpr int n = 9;
    // Sized once and never grown, because the handlers hold references to its elements.
    std::vector<Answer> answers(n);
    for (int i = 0; i < n; ++i) {
        // Requests 2, 5 and 8 ask for the missing page and the other six post their number, so an
        // answer handed to the wrong request is likely to show a wrong status.
        if (i % 3 == 2) {
            client->get(peer.url("/missing"), recordInto(answers[i]));
        } else {
            client->postForm(peer.url("/air/mail.php"), {{"i", std::to_string(i)}}, recordInto(answers[i]));
        }
    }
    ASSERT_TRUE(loop.settle());
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(answers[i].count, 1);
        EXPECT_EQ(answers[i].result.status, i % 3 == 2 ? 404 : 200);
    }
    std::vector<std::string> bodies;
    for (const auto& r : peer.received()) bodies.push_back(r.body);
    // Requests run side by side, so their order of arrival is not fixed; sorting makes the list
    // comparable.
    std::sort(bodies.begin(), bodies.end());
    EXPECT_EQ(bodies, (std::vector<std::string>{"i=0", "i=1", "i=3", "i=4", "i=6", "i=7"}));
}

TEST_F(HttpClientTest, RequestThatOutlastsTheTimeoutFails) {
    hb::device::CurlHttpOptions options;
    // The peer holds /slow until it is destroyed, so within this test just the timeout of 0.3
    // seconds can end the request.
    options.timeoutSeconds = 0.3;
    CurlHttpClient impatient(loop, log, options);
    Answer answer;
    impatient.postForm(peer.url("/slow"), {{"a", "1"}}, recordInto(answer));
    ASSERT_TRUE(loop.settle());
    ASSERT_EQ(answer.count, 1);
    EXPECT_FALSE(answer.result.ok);
    EXPECT_FALSE(answer.result.error.empty());
}

TEST_F(HttpClientTest, ClientDestroyedMidRequestNeverAnswers) {
    Answer inFlight, waiting1, waiting2;
    // Two workers: both slow posts are under way, the third waits its turn.
    client->postForm(peer.url("/slow"), {{"a", "1"}}, recordInto(inFlight));
    client->postForm(peer.url("/slow"), {{"a", "2"}}, recordInto(waiting1));
    client->postForm(peer.url("/slow"), {{"a", "3"}}, recordInto(waiting2));
    // Waits until two posts have reached the peer, so the client is destroyed in the middle of
    // real transfers and not before they began.
    ASSERT_TRUE(peer.waitForRequests(2));
    // The peer is still holding its replies, so the destructor has to break off the transfers
    // instead of waiting for them.
    client.reset();
    EXPECT_EQ(loop.outstandingWork(), 0);
    // Runs whatever might still be queued on the loop, so an answer that slipped through would be
    // counted below. The three Answers are still alive to receive it.
    EXPECT_TRUE(loop.settle());
    EXPECT_EQ(inFlight.count + waiting1.count + waiting2.count, 0);
}

}  // namespace
