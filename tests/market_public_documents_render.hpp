#pragma once
// The buyer's documents session for the render tests of the X-ray and report
// screens: one phone size and language per case, horse 15 under a
// 60-character name.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

#include "tests/market_public_documents_session.hpp"
#include "tests/register_sheet_frames.hpp"
#include "tests/testkit/gui_session.hpp"

namespace hb::testkit::documents {

inline constexpr const char* kLongName = "Nagyszentmiklósi Őszi Villám Díjugrató Tenyészkanca Ünnepe I";

struct RenderedDocuments : ::testing::TestWithParam<std::tuple<reg::PhoneSize, const char*>> {
    std::unique_ptr<DocumentsSession> s;
    qt::QtRenderer renderer;
    std::string lang() const { return std::get<1>(GetParam()); }
    // The case's part of a kept frame's file name.
    std::string suffix() const { return "_" + lang() + std::get<0>(GetParam()).suffix(); }
    void SetUp() override {
        ensureGuiSession();
        s = std::make_unique<DocumentsSession>(lang(), std::get<0>(GetParam()).options());
        s->h.seed("lovak/adatlap/15", onSale(15, kLongName));
    }
};

inline auto phoneSizesAndLanguages() {
    return ::testing::Combine(::testing::Values(reg::PhoneSize{720, 1280}, reg::PhoneSize{1080, 2340}),
                              ::testing::Values("hu", "en", "de"));
}

}  // namespace hb::testkit::documents
