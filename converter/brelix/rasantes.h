#pragma once
// Grade-line conversions of the library.

namespace brelix {

// Dragados MDW grade line (blank- or tab-separated lines of at least five
// fields: P.K. in the second, elevation in the third, the curve parameter
// Kv in the fifth) to the suite grade-line file, the curves completed from
// Kv. 1 when written; 0, with no output, when the source cannot be opened,
// holds no vertex or the output cannot be written whole.
int importaRasanteDragados(const char* entrada, const char* salida);

}  // namespace brelix
