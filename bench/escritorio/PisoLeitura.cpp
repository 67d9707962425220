// The floor of the declaration lists' benchmarks.

#include "PisoLeitura.h"

#include <declaration/TDeclaracao.h>

#include <QFile>

#include <benchmark/benchmark.h>

#include <pugixml.hpp>

// Opens, reads and parses the files one after another, going on past one that cannot be opened;
// only such a file makes the result false, not the parse status.
bool LerEAnalisarArquivos(const QStringList& arquivos)
{
    bool lidos = true;
    for (const QString& arquivo : arquivos) {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly)) {
            lidos = false;
            continue;
        }
        QByteArray bytes = f.readAll();
        pugi::xml_document doc;
        // Parsing happens inside bytes, which must therefore outlive doc.
        const auto r =
            doc.load_buffer_inplace(bytes.data(), static_cast<std::size_t>(bytes.size()),
                                    TDeclaracao::OPCOES_XML, pugi::encoding_utf8);
        benchmark::DoNotOptimize(r.status);
    }
    return lidos;
}
