/*
 * Gives the page tests their common ground: a Qt application, a reset model, and fakes for message
 * box, file dialog and settings in place of the real ones. A derived fixture calls SetUp before
 * its own work and TearDown after it.
 */
#pragma once
#include <gtest/gtest.h>

#include "tests/support/QtTestApp.h"

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "framework/core/clsAppModel.h"
#include "platform/Fakes.h"
#include "platform/Ui.h"
#include "tests/support/TempFolder.h"

// Fresh application model and recording fakes for every test.
class PagesTest : public ::testing::Test {
public:
    void SetUp() override {
        TestApp();
        ResetAppModel();
        Platform::ResetUi();
        auto box = std::make_unique<Platform::FakeMessageBox>();
        auto dialog = std::make_unique<Platform::FakeFileDialog>();
        auto settings = std::make_unique<Platform::FakeSettings>();
        // The raw pointers are taken before the fakes are moved away. Platform owns the fakes from
        // then on, so the pointers serve only until ResetUi in TearDown.
        messages = box.get();
        dialogs = dialog.get();
        this->settings = settings.get();
        Platform::InstallMessageBox(std::move(box));
        Platform::InstallFileDialog(std::move(dialog));
        Platform::InstallSettings(std::move(settings));
    }
    void TearDown() override {
        Platform::ResetUi();
        ResetAppModel();
    }

    // A folder of its own for files the test makes.
    std::filesystem::path TempFolder() {
        // Made on first use, then kept for the rest of the test.
        if (!scratch) scratch.emplace("kt_pages");
        return scratch->path;
    }
    std::string MakeFile(const std::string& name) {
        const std::filesystem::path p = TempFolder() / name;
        std::ofstream(p) << "x\r\n";
        return p.string();
    }

    Platform::FakeMessageBox* messages = nullptr;
    Platform::FakeFileDialog* dialogs = nullptr;
    Platform::FakeSettings* settings = nullptr;
    std::optional<ScratchFolder> scratch;
};
