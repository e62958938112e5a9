/*
 * Answers file requests from the core's blob store, doing the work inside the call and queuing one
 * answer per request. Unlike the database, a request that cannot be served is still answered:
 * uploads with an error text, the others with an empty optional.
 */
#include "platform/backend/embedded/embedded_files.hpp"

#include "platform/backend/embedded/auth_messages.hpp"

namespace hb::backend::embedded {

void EmbeddedFiles::upload(const Path& path, image::Bytes bytes, UploadHandler done) {
    UploadResult result;
    // The first condition that applies picks the message: without the client and offline together,
    // the answer names the missing client.
    if (!core_.conditions.clientAvailable) {
        result.error = "The file store is not available on this device.";
    } else if (!core_.conditions.online) {
        result.error = messages::kNetworkFailure;
    } else if (core_.conditions.storeFull) {
        result.error = "No space left on the device: " + shown(path) + " was not stored.";
    } else {
        try {
            // success is set after the store has returned, so an upload that throws leaves only
            // the error text.
            result.url = core_.blobs.upload(path, bytes);
            result.success = true;
        } catch (const BackendError& e) {
            result.error = e.what();
        }
    }
    core_.answers.deliver("files upload " + shown(path), [done = std::move(done), result] { done(result); });
}

void EmbeddedFiles::downloadUrl(const Path& path, UrlHandler done) {
    std::optional<std::string> url;
    // Being unreachable and a store error both give an empty URL, and the handler cannot tell them
    // apart.
    if (reachable()) {
        try {
            url = core_.blobs.latestUrl(path);
        } catch (const BackendError&) {
            url.reset();
        }
    }
    core_.answers.deliver("files downloadUrl " + shown(path), [done = std::move(done), url] { done(url); });
}

// Judged from the URL text alone, so it answers the same offline.
bool EmbeddedFiles::ownsUrl(const std::string& url) const { return BlobStore::ownsUrl(url); }

void EmbeddedFiles::download(const std::string& url, DownloadHandler done) {
    std::optional<image::Bytes> bytes;
    if (reachable()) {
        try {
            bytes = core_.blobs.download(url);
        } catch (const BackendError&) {
            bytes.reset();
        }
    }
    // The description leaves out the URL's token.
    core_.answers.deliver("files download " + url.substr(0, url.find('?')),
                          [done = std::move(done), bytes = std::move(bytes)]() mutable { done(std::move(bytes)); });
}

}  // namespace hb::backend::embedded
