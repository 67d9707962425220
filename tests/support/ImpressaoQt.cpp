// The money printer of the tests: defined here so that a test that never compares money does
// not depend on the money type's header.

#include "ImpressaoQt.h"

#include <common/Valor.h>

void PrintTo(const Valor& v, std::ostream* os)
{
    *os << v.EmTextoPonto(6, Arredonda::Truncar).toStdString();
}
