#include "shell/ui/liczby_okna.h"

#include <charconv>
#include <string>

#include "platform/number_format.h"
#include "shell/wybor_jezyka.h"

namespace tervo::ui {

namespace {

// The program's formatters write ".": the window's separator replaces it.
QString ZSeparatoremOkna(const std::string& tekst) {
  QString s = QString::fromStdString(tekst);
  s.replace(QLatin1Char('.'), LocaleLiczb().decimalPoint());
  return s;
}

}  // namespace

QLocale LocaleLiczb() {
  QLocale l = BiezacyJezyk() == Jezyk::Angielski ? QLocale(QLocale::English, QLocale::UnitedKingdom)
                                                 : QLocale(QLocale::Polish, QLocale::Poland);
  l.setNumberOptions(QLocale::OmitGroupSeparator);
  return l;
}

QString LiczbaWOknie(double x, int d) {
  return ZSeparatoremOkna(FormatC("%." + std::to_string(d < 0 ? 0 : d) + "f", x));
}

QString LiczbaWOknieKrotko(double x) {
  char bufor[32];
  const auto w = std::to_chars(bufor, bufor + sizeof bufor, x);
  return ZSeparatoremOkna(std::string(bufor, w.ptr));
}

QString LiczbaWOknieWzorem(double x, std::string_view wzor) { return ZSeparatoremOkna(FormatFloat(wzor, x)); }
QString TekstLiczbyWOknie(const std::string& tekst) { return ZSeparatoremOkna(tekst); }

std::optional<double> LiczbaZOkna(const QString& tekst) {
  return parseTypedNumber(tekst.toStdString());
}

}  // namespace tervo::ui
