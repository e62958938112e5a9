/*
 * Runs HTTP requests on a small pool of worker threads fed from one locked queue. submit() checks
 * the URL, starts the pool on first need and queues a job with a loop ticket; a worker takes it in
 * work(), carries it out in perform() on its own curl handles and finishes the ticket with the
 * result. Refusals are posted to the loop as well, so a handler does not run inside the call that
 * made the request. shutDown() drops queued jobs, interrupts running transfers and joins the
 * workers before their handles are freed.
 */
#include "platform/device/http_client_curl.hpp"

#include "platform/device/curl_api.hpp"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

namespace hb::device {

namespace {

enum class Method { Get, PostForm };

const char* methodName(Method m) { return m == Method::Get ? "GET" : "POST"; }

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// http://host... or https://host..., with no blank or control character anywhere.
bool fetchableUrl(std::string_view url) {
    for (const char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    std::string_view rest;
    if (startsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else if (startsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else {
        return false;
    }
    return !rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#';
}

// Scheme, host and path only: queries carry tokens, user info carries passwords.
std::string loggableUrl(std::string_view url) {
    const auto cut = url.find_first_of("?#");
    std::string_view head = url.substr(0, cut);
    const auto scheme = head.find("://");
    // Without "://" there is no telling where a host begins, so only the text before the first
    // colon is kept: "mailto:a@b" gives "mailto".
    if (scheme == std::string_view::npos) return std::string(head.substr(0, head.find(':')));
    const auto hostStart = scheme + 3;
    const auto pathStart = std::min(head.find('/', hostStart), head.size());
    std::string_view authority = head.substr(hostStart, pathStart - hostStart);
    // The last @ ends the user info, so a password that itself contains an @ is removed whole.
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string out(head.substr(0, hostStart));
    out += authority;
    out += head.substr(pathStart);
    return out;
}

// Moved from submit() into the queue and on to one worker, so a single thread holds it at a time.
// The ticket travels with it.
struct Job {
    Method method;
    std::string url;
    std::string body;
    HttpClient::Handler done;
    loop::WorkTicket ticket;
};

struct Received {
    std::string* body;
    std::size_t limit;
};

std::size_t receive(char* data, std::size_t size, std::size_t count, void* user) {
    auto* r = static_cast<Received*>(user);
    const std::size_t n = size * count;
    // A body of exactly the limit is accepted: with a limit of 10 and 8 bytes held, a piece of 2
    // is taken and one of 3 refused. What was received before the refusal stays in the body.
    if (r->body->size() + n > r->limit) return 0;  // curl fails the transfer
    r->body->append(data, n);
    return n;
}

}  // namespace

struct CurlHttpClient::Impl {
    Impl(loop::Loop& l, log::Log& lg, CurlHttpOptions o) : loop(l), log(lg), options(std::move(o)) {}

    // The workers and libcurl start with the first request, not with the client.
    void startOnce();
    void submit(Method method, const std::string& url, std::string body, Handler done);
    void work(CURLM* multi);
    HttpResult perform(CURL* easy, CURLM* multi, const Job& job);
    void shutDown();

    loop::Loop& loop;
    log::Log& log;
    CurlHttpOptions options;

    // Guards queue and stopping. aborting is atomic because perform() reads it during a transfer
    // without the lock.
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> queue;
    bool stopping = false;
    std::atomic<bool> aborting{false};

    std::once_flag started;
    const CurlApi* api = nullptr;
    // One for each worker thread, kept here so that shutDown() can reach a worker's transfer from
    // outside.
    std::vector<CURLM*> multis;
    std::vector<std::thread> threads;
};

void CurlHttpClient::Impl::startOnce() {
    std::call_once(started, [this] {
        api = curlApi();
        if (!api) return;
        const int workers = std::max(1, options.workers);
        for (int i = 0; i < workers; ++i) {
            CURLM* multi = api->multi_init();
            // A handle that cannot be made means one worker fewer; with none at all, threads stays
            // empty and submit() refuses each request.
            if (!multi) continue;
            multis.push_back(multi);
        }
        for (CURLM* multi : multis) threads.emplace_back([this, multi] { work(multi); });
    });
}

void CurlHttpClient::Impl::submit(Method method, const std::string& url, std::string body, Handler done) {
    if (fetchableUrl(url)) startOnce();
    // threads is read only after startOnce() has returned, as a bad URL is refused first. It is
    // filled inside call_once and not changed after, so this read needs no lock.
    const char* refusal = !fetchableUrl(url) ? "only http: and https: URLs are fetched"
                          : threads.empty()    ? "the HTTP client could not start"
                                               : nullptr;
    if (refusal) {
        log.trace(std::string("http.") + methodName(method), loggableUrl(url) + " refused: " + refusal);
        HttpResult refused;
        refused.error = refusal;
        if (done) loop.post([done = std::move(done), refused] { done(refused); });
        return;
    }
    // The ticket is taken before the job is queued, so the loop counts the request as work while
    // it still waits for a worker.
    Job job{method, url, std::move(body), std::move(done), loop.startWork()};
    {
        std::lock_guard lock(mutex);
        queue.push_back(std::move(job));
    }
    wake.notify_one();
}

void CurlHttpClient::Impl::work(CURLM* multi) {
    // The easy handle and the multi serve one job after another, so connections the multi keeps
    // open can be used again. Without an easy handle the worker still takes jobs and answers them
    // with an error.
    CURL* easy = api->easy_init();
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            if (stopping) break;
            job = std::move(queue.front());
            queue.pop_front();
        }
        HttpResult result;
        if (easy) {
            result = perform(easy, multi, job);
        } else {
            result.error = "the HTTP client could not start";
        }
        // An aborted request answers nobody: the ticket is dropped unfinished.
        if (aborting) break;
        log.trace(std::string("http.") + methodName(job.method),
                  loggableUrl(job.url) + " -> " +
                      (result.status ? std::to_string(result.status) : "no answer: " + result.error));
        job.ticket.finish([done = std::move(job.done), result = std::move(result)] {
            if (done) done(result);
        });
    }
    if (easy) api->easy_cleanup(easy);
}

HttpResult CurlHttpClient::Impl::perform(CURL* easy, CURLM* multi, const Job& job) {
    HttpResult result;
    char errorText[CURL_ERROR_SIZE] = {};
    Received received{&result.body, options.maxBodyBytes};
    curl_slist* headers = nullptr;

    // Clears the options of the job before, such as its method and headers, but keeps live
    // connections.
    api->easy_reset(easy);
    api->easy_setopt(easy, CURLOPT_URL, job.url.c_str());
    api->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for its timeouts, which must not happen in a program with
    // several threads.
    api->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // setopt is variadic and reads a long here, so the cast is required; the 1L constants have the
    // same reason.
    api->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeoutSeconds * 1000));
    api->easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeoutSeconds * 1000));
    api->easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    api->easy_setopt(easy, CURLOPT_WRITEFUNCTION, &receive);
    api->easy_setopt(easy, CURLOPT_WRITEDATA, &received);
    api->easy_setopt(easy, CURLOPT_USERAGENT, options.userAgent.c_str());
    // Only a GET follows redirects. A form post answered with 302 comes back as not ok, with "HTTP
    // status 302" as its error.
    if (job.method == Method::Get) {
        api->easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        api->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        api->easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        api->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    } else {
        headers = api->slist_append(headers, "Content-Type: application/x-www-form-urlencoded; charset=UTF-8");
        // Small form posts gain nothing from a 100-continue round trip.
        headers = api->slist_append(headers, "Expect:");
        api->easy_setopt(easy, CURLOPT_POST, 1L);
        // libcurl does not copy these bytes: job.body must stay unchanged until the transfer is
        // over. The size is given apart, so a zero byte does not end the body.
        api->easy_setopt(easy, CURLOPT_POSTFIELDS, job.body.data());
        api->easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.body.size()));
        api->easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    }

    // The multi interface lets the destructor wake a transfer that waits on the network.
    CURLcode code = CURLE_OK;
    bool finished = false;
    if (api->multi_add_handle(multi, easy) != CURLM_OK) {
        code = CURLE_FAILED_INIT;
        finished = true;
    } else {
        while (!finished && !aborting) {
            int running = 0;
            if (api->multi_perform(multi, &running) != CURLM_OK) {
                code = CURLE_FAILED_INIT;
                break;
            }
            int left = 0;
            while (CURLMsg* msg = api->multi_info_read(multi, &left)) {
                if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy) {
                    code = msg->data.result;
                    finished = true;
                }
            }
            // Sleeps until the network has something, a second has passed or shutDown() wakes the
            // multi. A wakeup sent just before this call still ends it at once, so it is not lost.
            if (!finished) api->multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        api->multi_remove_handle(multi, easy);
    }
    if (aborting && !finished) code = CURLE_ABORTED_BY_CALLBACK;

    long status = 0;
    api->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    result.status = static_cast<int>(status);
    // A 2xx status alone is not enough: a body over the limit leaves status 200, but ok is false
    // because the transfer failed.
    result.ok = code == CURLE_OK && status >= 200 && status < 300;
    if (code != CURLE_OK) result.error = errorText[0] ? errorText : api->easy_strerror(code);
    else if (!result.ok) result.error = "HTTP status " + std::to_string(status);
    // errorText ends with this call while the handle lives on, so the handle must let go of it.
    api->easy_setopt(easy, CURLOPT_ERRORBUFFER, nullptr);
    // Freed only now that the transfer has left the multi, since libcurl reads the list without
    // copying it. For a GET it is null, which is allowed.
    api->slist_free_all(headers);
    return result;
}

// The flags are set under the lock, so a worker about to wait cannot miss them, and before the
// wakeups, so a woken transfer sees aborting. Idle workers wake by the condition variable, busy
// ones by their multi. The multis are freed only after the joins because workers use them until
// they end. If no request ever started the pool, multis is empty and the null api is not touched.
void CurlHttpClient::Impl::shutDown() {
    std::deque<Job> dropped;
    {
        std::lock_guard lock(mutex);
        stopping = true;
        aborting = true;
        dropped.swap(queue);
    }
    wake.notify_all();
    for (CURLM* multi : multis) api->multi_wakeup(multi);
    for (auto& t : threads) t.join();
    for (CURLM* multi : multis) api->multi_cleanup(multi);
    // `dropped` goes here: their tickets count the work done without an answer.
}

CurlHttpClient::CurlHttpClient(loop::Loop& loop, log::Log& log) : CurlHttpClient(loop, log, CurlHttpOptions{}) {}

CurlHttpClient::CurlHttpClient(loop::Loop& loop, log::Log& log, CurlHttpOptions options)
    : impl_(std::make_unique<Impl>(loop, log, std::move(options))) {}

CurlHttpClient::~CurlHttpClient() { impl_->shutDown(); }

void CurlHttpClient::postForm(const std::string& url, const FormFields& fields, Handler done) {
    impl_->submit(Method::PostForm, url, encodeForm(fields), std::move(done));
}

void CurlHttpClient::get(const std::string& url, Handler done) {
    impl_->submit(Method::Get, url, {}, std::move(done));
}

}  // namespace hb::device
