#pragma once
#include <string>

#include "editors/cant/Global.h"
#include "framework/core/clsAppModel.h"
#include "tests/support/KtTestEnv.h"

// The cant editor's tests: the shipped language file, an empty trace buffer.
class CantTest : public KtTest {
protected:
    void SetUp() override {
        KtTest::SetUp();
        ASSERT_TRUE(AppModel().TokenFile().ReadFile(std::string(KT_SOURCE_DIR) + "/programs/ulmar/Ulmar.lng"));
        Ulmar::Global::WriteTraceLog("", 3);
    }
    static std::string Data(const std::string& name) {
        return std::string(KT_TEST_DATA_DIR) + "/editors/cant/" + name;
    }
    static std::string Tok(const char* t) { return AppModel().GetToken(t); }
};
