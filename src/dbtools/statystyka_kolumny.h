#pragma once
// The column statistic under the browser's grid (RecalcInfo): sum, mean,
// minimum or maximum of one field over the records that pass the filter.
#include <string>
#include <vector>

namespace tervo {

class DbfTable;

// Items of the statistic box, in order.
enum class TStatystykaKolumny { Brak = 0, Suma, Srednia, Minimum, Maximum };

// The text of LabelWartoscKolumny (empty for Brak). An empty field counts 0;
// the minimum starts at 99999999 and the maximum at -99999999; the mean of no
// records is empty. A text field counts by the number its text holds (an
// empty text 0); a text that is not a number throws Blad naming the table,
// field and record.
std::string RecalcInfo(const DbfTable& tabela, const std::vector<int>& rekordy, int pole, TStatystykaKolumny k);

}  // namespace tervo
