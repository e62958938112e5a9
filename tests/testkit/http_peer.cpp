/*
 * Runs an HTTP server on its own thread and records requests for the test thread to inspect.
 * Handlers and accessors meet in Impl, under one mutex. POST requests get the configured reply,
 * while GET requests get content registered with serve(), or 404.
 */
#include "tests/testkit/http_peer.hpp"

#include <httplib.h>

#include <map>

namespace hb::testkit {

// The mutex guards the recorded requests, the reply and the served content. The port is set before
// the thread starts and does not change, so url() reads it without locking.
struct HttpPeer::Impl {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    mutable std::mutex mutex;
    std::vector<ReceivedPost> posts;
    std::vector<std::string> gets;
    int status = 200;
    std::string reply = "OK";
    std::map<std::string, std::pair<std::string, std::string>> served;
};

std::string ReceivedPost::field(const std::string& name) const {
    // When a name was sent more than once, the first value wins.
    for (const auto& [k, v] : fields)
        if (k == name) return v;
    return {};
}

// Splits before unescaping, so an encoded & or = stays inside its value. "a=1+2&b=%41&c" gives a =
// "1 2", b = "A" and c = "".
std::vector<std::pair<std::string, std::string>> decodeForm(const std::string& body) {
    auto unescape = [](std::string_view s) {
        std::string out;
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '+') {
                // An escape needs two characters after the percent sign; a cut-off one at the end,
                // such as "%4", is copied as it stands.
                out += ' ';
            } else if (s[i] == '%' && i + 2 < s.size()) {
                out += static_cast<char>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16));
                i += 2;
            } else {
                out += s[i];
            }
        }
        return out;
    };
    std::vector<std::pair<std::string, std::string>> fields;
    std::string_view rest(body);
    while (!rest.empty()) {
        const auto amp = rest.find('&');
        const std::string_view pair = rest.substr(0, amp);
        // Only the first = separates name from value, so "a=b=c" gives the value "b=c".
        const auto eq = pair.find('=');
        fields.emplace_back(unescape(pair.substr(0, eq)),
                            eq == std::string_view::npos ? std::string{} : unescape(pair.substr(eq + 1)));
        rest = amp == std::string_view::npos ? std::string_view{} : rest.substr(amp + 1);
    }
    return fields;
}

HttpPeer::HttpPeer() : impl_(std::make_unique<Impl>()) {
    // The handlers capture the Impl pointer, which stays valid because the peer cannot be copied
    // or moved.
    Impl* im = impl_.get();
    im->server.Post(".*", [im](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(im->mutex);
        im->posts.push_back({req.path, req.get_header_value("Content-Type"), req.body, decodeForm(req.body)});
        res.status = im->status;
        res.set_content(im->reply, "text/plain; charset=UTF-8");
    });
    im->server.Get(".*", [im](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(im->mutex);
        im->gets.push_back(req.path);
        if (auto it = im->served.find(req.path); it != im->served.end()) {
            res.set_content(it->second.first, it->second.second.c_str());
        } else {
            res.status = 404;
        }
    });
    // The system picks a free port, so several peers can run at once. Binding before the thread
    // starts makes the port known here.
    im->port = im->server.bind_to_any_port("127.0.0.1");
    im->thread = std::thread([im] { im->server.listen_after_bind(); });
    while (!im->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

HttpPeer::~HttpPeer() {
    // stop() makes the listening call return so that join() can finish, and the join must come
    // before Impl, which the thread uses, is destroyed.
    impl_->server.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

std::string HttpPeer::url() const { return "http://127.0.0.1:" + std::to_string(impl_->port); }

std::vector<ReceivedPost> HttpPeer::posts() const {
    std::lock_guard lock(impl_->mutex);
    // The copy is made under the lock, so the caller's list does not change when later requests
    // arrive.
    return impl_->posts;
}

std::vector<std::string> HttpPeer::gets() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->gets;
}

void HttpPeer::setReply(int status, std::string body) {
    std::lock_guard lock(impl_->mutex);
    impl_->status = status;
    impl_->reply = std::move(body);
}

void HttpPeer::serve(const std::string& path, std::string bytes, std::string contentType) {
    std::lock_guard lock(impl_->mutex);
    impl_->served[path] = {std::move(bytes), std::move(contentType)};
}

}  // namespace hb::testkit
