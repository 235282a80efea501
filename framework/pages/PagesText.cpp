#include "framework/pages/PagesText.h"

#include "framework/core/API.h"
#include "framework/core/ST.h"
#include "framework/core/SignOfZero.h"
#include "framework/core/clsAppModel.h"

namespace Pages {

QString Tok(const char* sToken) { return Q(AppModel().GetToken(sToken)); }
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

double StrToDbl(const QString& sText) { return ST::StrToDbl(S(sText)); }
QString DblToStr(double dValue, int nDecimals) {
    std::string s = ST::DblToStr(dValue, nDecimals);
    ST::DropSignOfZero(s);
    return Q(s);
}

int16_t JobTypesNumber() { return AppModel().ConverterInfo().nJobTypesNumber; }
int16_t FormatsSupport() { return AppModel().ConverterInfo().nFormatsSupport; }
int32_t FilesToRead() { return AppModel().ConversionInfo().nFilesToRead; }
std::string GetFileTitle(const std::string& sPath) { return ST::GetFileTitle(sPath); }

void ReportError(const ErrRecord& err) { API::ErrHandler(err); }

}  // namespace Pages
