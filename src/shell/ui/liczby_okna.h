#pragma once
// Numbers in the boxes and tables of the windows. A window shows them with the
// decimal separator of its language (a comma in Polish, a point in English); a
// box takes a comma or a point in either. Files, the clipboard's plain CSV and the batch keep the point
// (platform/number_format.h).
#include <QLocale>
#include <QString>
#include <optional>
#include <string_view>

namespace tervo::ui {

// The locale of the numbers shown: that of the loaded language (a comma in
// Polish, a point in English), without thousands groups.
QLocale LocaleLiczb();
// x with d decimals, rounded as the program's formatters round ("1,50").
QString LiczbaWOknie(double x, int d);
// x in its shortest form that reads back as the same double ("0,1", "1e+20").
QString LiczbaWOknieKrotko(double x);
// x in one of the program's format patterns (FormatFloat: "0.000###") with
// the window's separator ("0,025").
QString LiczbaWOknieWzorem(double x, std::string_view wzor);
// A text the program's formatters wrote with "." ("12.5", "0.0%"), with the
// window's decimal separator.
QString TekstLiczbyWOknie(const std::string& tekst);
// A number typed into a box, with a comma or a point; nullopt when the text is
// not a number.
std::optional<double> LiczbaZOkna(const QString& tekst);

}  // namespace tervo::ui
