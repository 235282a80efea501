#pragma once
#include <gtest/gtest.h>

#include <string>

#include "framework/alignment/CAligmentsDatas.h"
#include "tests/support/KtTestEnv.h"

// The Elvar tests' fixture: a fresh store (slot 0 is the readers' scratch
// slot) and the data folder.
class ElvarTest : public KtTest {
protected:
    void SetUp() override {
        KtTest::SetUp();
        CAligmentsDatas::InitAligments();
    }
    static std::string Data(const std::string& name) { return std::string(KT_TEST_DATA_DIR) + "/elvar/" + name; }
    // A LandXML document around the body, in metres unless a Units element is given.
    static std::string Doc(const std::string& body, const std::string& units = "<Metric linearUnit=\"meter\"/>") {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\" version=\"1.2\">\n<Units>" +
               units + "</Units>\n" + body + "</LandXML>\n";
    }
    // Occurrences of a text in the log.
    size_t LogCount(const std::string& text) const {
        const std::string log = Log();
        size_t n = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
        return n;
    }
};
