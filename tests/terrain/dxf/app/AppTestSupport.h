#pragma once
#include <gtest/gtest.h>

#include "tests/support/QtTestApp.h"

#include <QApplication>
#include <memory>

#include "platform/Fakes.h"
#include "platform/Ui.h"
#include "terrain/dxf/app/CVexloApp.h"

inline QApplication& App() { return TestApp(); }

// A start of Vexlo or Wendo with fake message boxes and profile; the modal
// runner a test sets and the fakes are put back afterwards.
class AppStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        App();
        auto box = std::make_unique<Platform::FakeMessageBox>();
        boxes = box.get();
        Platform::InstallMessageBox(std::move(box));
        auto store = std::make_unique<Platform::FakeSettings>();
        settings = store.get();
        Platform::InstallSettings(std::move(store));
    }
    void TearDown() override {
        CVexloApp::SetModalRunner({});
        Platform::ResetUi();
    }
    Platform::FakeMessageBox* boxes = nullptr;
    Platform::FakeSettings* settings = nullptr;
};
