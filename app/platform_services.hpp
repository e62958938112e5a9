#pragma once
// What the application runs on: the platform services, owned outside App (by
// the front end's main or by the test harness) and lent to it for its life.
#include "app/settings.hpp"
#include "platform/backend/backend.hpp"
#include "platform/device/credential_store.hpp"
#include "platform/device/http_client.hpp"
#include "platform/device/keep_awake.hpp"
#include "platform/device/photo_library.hpp"
#include "platform/device/preferences.hpp"
#include "platform/device/runtime.hpp"
#include "platform/device/system_opener.hpp"
#include "platform/device/temp_files.hpp"
#include "platform/image/image.hpp"
#include "platform/log/log.hpp"
#include "platform/loop/loop.hpp"
#include "platform/loop/wall_clock.hpp"
#include "platform/tween/tweener.hpp"
#include "platform/ui/picture_loader.hpp"
#include "platform/ui/scene.hpp"

namespace hb::app {

struct PlatformServices {
    loop::Loop& loop;
    const loop::WallClock& wallClock;
    tween::Tweener& tweener;
    ui::Scene& scene;
    const ui::Renderer& renderer;
    const image::ImageCodec& codec;
    ui::PictureFetcher& pictures;
    backend::Backend& backend;
    device::Preferences& preferences;
    device::CredentialStore& credentials;
    device::PhotoLibrary& photos;
    device::SystemOpener& opener;
    device::KeepAwake& keepAwake;
    device::Runtime& runtime;
    device::TempFiles& temp;
    device::HttpClient& http;
    log::Log& log;
    const Settings& settings;
};

}  // namespace hb::app
