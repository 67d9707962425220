// Damaged declaration files: whatever the bytes, a load answers 0 or 10 and never crashes, and a
// file that loads saves a text that loads again. Run under AddressSanitizer in the test build.

#include <declaration/TDeclaracao.h>

#include "ImpressaoQt.h"
#include "RaizTemporaria.h"

#include <QFile>

#include <gtest/gtest.h>

#include <random>

namespace {

QByteArray LerFixture(const char* relativo)
{
    QFile f(QStringLiteral(FISCOR_TEST_DATA "/") + QString::fromLatin1(relativo));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One damage of a kind a disk, a transfer or a hand edit produces.
QByteArray Danificar(const QByteArray& origem, std::mt19937& sorte)
{
    QByteArray b = origem;
    const auto pos = [&](qsizetype n) {
        return std::uniform_int_distribution<qsizetype>(0, std::max<qsizetype>(n - 1, 0))(sorte);
    };
    switch (std::uniform_int_distribution<int>(0, 6)(sorte)) {
    case 0:   // cut short
        b.truncate(pos(b.size()));
        break;
    case 1: {   // a run of bytes lost
        const qsizetype i = pos(b.size());
        b.remove(i, std::uniform_int_distribution<qsizetype>(1, 200)(sorte));
        break;
    }
    case 2: {   // a run repeated
        const qsizetype i = pos(b.size());
        b.insert(i, b.mid(i, std::uniform_int_distribution<qsizetype>(1, 300)(sorte)));
        break;
    }
    case 3:   // stray bytes, including control characters and broken UTF-8
        for (int k = 0; k < 8; ++k)
            b[pos(b.size())] =
                static_cast<char>(std::uniform_int_distribution<int>(0, 255)(sorte));
        break;
    case 4: {   // markup characters where values are
        static const char markup[] = {'<', '>', '&', '"', '/', '=', '\''};
        for (int k = 0; k < 4; ++k)
            b[pos(b.size())] = markup[std::uniform_int_distribution<int>(0, 6)(sorte)];
        break;
    }
    case 5: {   // an element moved elsewhere
        const qsizetype i = b.indexOf('<', pos(b.size()));
        const qsizetype j = i < 0 ? -1 : b.indexOf('>', i);
        if (j > i) {
            const QByteArray el = b.mid(i, j - i + 1);
            b.remove(i, el.size());
            b.insert(pos(b.size()), el);
        }
        break;
    }
    default: {   // attribute values emptied
        for (int k = 0; k < 6; ++k) {
            const qsizetype i = b.indexOf("=\"", pos(b.size()));
            const qsizetype j = i < 0 ? -1 : b.indexOf('"', i + 2);
            if (j > i + 2)
                b.remove(i + 2, j - i - 2);
        }
        break;
    }
    }
    return b;
}

TEST(TDeclaracaoRobustez, ArquivoDanificadoCarregaOuFalhaSemQuebrar)
{
    TRaizTemporaria raiz;
    const QByteArray canonico = LerFixture("ida-e-volta/canonical-full/entrada.xml");
    const QByteArray irregular = LerFixture("ida-e-volta/quirks/entrada.xml");
    ASSERT_FALSE(canonico.isEmpty());
    ASSERT_FALSE(irregular.isEmpty());

    std::mt19937 sorte(20261217);
    int carregados = 0;
    for (int i = 0; i < 500; ++i) {
        QByteArray bytes = Danificar(i % 3 ? canonico : irregular, sorte);
        if (i % 5 == 0)
            bytes = Danificar(bytes, sorte);
        SCOPED_TRACE(i);
        const QString arquivo = raiz.CriarArquivo(QStringLiteral("d.xml"), bytes);

        TDeclaracao d;
        const int r = d.CarregarXml(arquivo);
        ASSERT_TRUE(r == 0 || r == 10) << r;
        if (r != 0)
            continue;
        ++carregados;
        // What loads must save to a text that loads again and saves the same. Every tenth file
        // goes through the whole save (with its disk sync); the others write the generated text.
        const QString saida = raiz.Em(QStringLiteral("s.xml"));
        QFile::remove(saida);
        QString erro;
        if (carregados % 10 == 1) {
            const auto salvo = d.SalvarXML(saida);
            erro = salvo.Ok() ? QString() : salvo.Erro();
        } else {
            const auto texto = d.GerarXml();
            if (texto.Ok())
                raiz.CriarArquivo(QStringLiteral("s.xml"), texto.Valor());
            else
                erro = texto.Erro();
        }
        // The load refuses what the save could not write: a file that loads always saves.
        ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
        TDeclaracao outra;
        ASSERT_EQ(outra.CarregarXml(saida), 0);
        const auto a = d.GerarXml();
        const auto b = outra.GerarXml();
        ASSERT_TRUE(a.Ok() && b.Ok());
        EXPECT_EQ(a.Valor(), b.Valor());
    }
    // The damage must leave some files readable, or the save path was never exercised.
    EXPECT_GT(carregados, 20);
}

}   // namespace
