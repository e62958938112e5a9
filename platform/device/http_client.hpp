#pragma once
// HTTP form posts: application/x-www-form-urlencoded, UTF-8, the fields in the
// given order; and plain GETs for pictures by https URL. The request runs on a
// worker thread; the answer comes back once, later, on the loop.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/image/image.hpp"

namespace hb::device {

struct HttpResult {
    bool ok = false;    // transport worked and the status is 2xx
    int status = 0;     // 0 when no answer came
    std::string body;   // response body
    std::string error;  // transport error text
};

using FormFields = std::vector<std::pair<std::string, std::string>>;

// "a=1&b=x+y": each name and value percent-encoded as UTF-8 bytes, blanks as "+".
std::string encodeForm(const FormFields& fields);
// The fields of such a text, in order; a bad escape is kept as it stands.
FormFields decodeForm(std::string_view body);

class HttpClient {
public:
    using Handler = std::function<void(const HttpResult&)>;
    virtual ~HttpClient() = default;
    virtual void postForm(const std::string& url, const FormFields& fields, Handler done) = 0;
    virtual void get(const std::string& url, Handler done) = 0;
};

}  // namespace hb::device
