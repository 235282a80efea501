#pragma once
#include <functional>
#include <string>

#include "framework/core/ErrRecord.h"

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
    static std::string Data(const std::string& name) { return std::string(KT_TEST_DATA_DIR) + "/editors/cant/" + name; }
    static std::string Tok(const char* t) { return AppModel().GetToken(t); }
    // The number of the error f raises; 0 when it raises none.
    static int32_t ErrorOf(const std::function<void()>& f) {
        try {
            f();
        } catch (const ErrRecord& e) {
            return e.lNumber;
        }
        return 0;
    }
};
