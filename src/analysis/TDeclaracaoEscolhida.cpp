// Copy of a declaration file chosen by the user.

#include "TDeclaracaoEscolhida.h"

#include <data/TExercicio.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <platform/GravacaoSegura.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <pugixml.hpp>

namespace {

// Reads one declaration XML into memory, compares its taxpayer and exercise with the expected
// ones, and writes the same bytes into that taxpayer's folder in the matching tax program. A file
// that cannot be found or opened ends as Inexistente; every later failure goes through Recusa and
// carries the message to show. The checks on the contents come before the first change on disk, so
// a mismatch leaves the tax program's folder as it was.
TCopiaDeclaracao Recusa(const QString& mensagem)
{
    TCopiaDeclaracao r;
    r.FSituacao = TCopiaDeclaracao::ESituacao::Recusada;
    r.FMensagem = mensagem;
    return r;
}

}   // namespace

TCopiaDeclaracao CopiarDeclaracaoEscolhida(const TExercicio& trabalho, const QString& arquivo,
                                           const QString& cpf, const QString& anoBaseAba)
{
    QFile f(arquivo);
    // Opening is part of the test, so a file that exists but cannot be read also counts as
    // Inexistente.
    if (arquivo.trimmed().isEmpty() || !QFileInfo(arquivo).isFile()
        || !f.open(QIODevice::ReadOnly)) {
        TCopiaDeclaracao r;
        r.FSituacao = TCopiaDeclaracao::ESituacao::Inexistente;
        r.FMensagem = QStringLiteral("Não foi possível localizar o xml no caminho específicado.");
        return r;
    }
    // Read once: the bytes checked below are the ones written at the end, even if the file changes
    // meanwhile.
    const QByteArray conteudo = f.readAll();
    f.close();

    static const QRegularExpression ONZE_DIGITOS(QStringLiteral("^\\d{11}$"));
    QString cpfArquivo;
    int exercicio = 0;
    pugi::xml_document doc;
    // A failed parse needs no branch of its own: cpfArquivo stays empty and cannot equal an
    // 11-digit CPF, so the next test refuses it.
    if (doc.load_buffer(conteudo.constData(), size_t(conteudo.size()))) {
        const pugi::xml_node id = doc.document_element().child("copiaIdentificador");
        cpfArquivo = QString::fromUtf8(id.attribute("cpf").value());
        // "123.456.789-01" becomes "12345678901", the form `cpf` has.
        cpfArquivo.remove(QRegularExpression(QStringLiteral("[-._]")));
        bool ok = false;
        exercicio = QString::fromUtf8(id.attribute("exercicio").value()).trimmed().toInt(&ok);
        if (!ok)
            exercicio = 0;
    }
    if (!ONZE_DIGITOS.match(cpf).hasMatch() || cpfArquivo != cpf)
        return Recusa(
            QStringLiteral("Não existe declaração para esse contribuinte no caminho indicado."));
    bool ok = false;
    const int anoBase = anoBaseAba.trimmed().toInt(&ok);
    // A tab for base year 2022 accepts only exercise 2023. An unreadable exercise was set to 0
    // above and stops here.
    if (!ok || exercicio <= 0 || anoBase + 1 != exercicio)
        return Recusa(QStringLiteral("A declaração encontrada para esse contribuinte não "
                                     "corresponde ao ano base selecionado."));

    // The data folder of that exercise's tax program (an empty CPF asks for the folder itself).
    const QString dados =
        BuscaDiretorioXML(trabalho.AnoTrabalho(), QString::number(exercicio), QString(), true);
    if (dados.trimmed().isEmpty() || !QFileInfo(dados).isDir())
        return Recusa(QStringLiteral("Não foi encontrado o programa do IRPF ")
                      + QString::number(exercicio) + QStringLiteral(" neste computador."));
    const QString pasta = QDir(dados).filePath(cpf);
    // mkpath also succeeds when the folder already exists, so a second copy for the same taxpayer
    // passes.
    if (!QDir().mkpath(pasta))
        return Recusa(QStringLiteral("Não foi possível criar a pasta ") + pasta
                      + QLatin1Char('.'));
    const QString destino = QDir(pasta).filePath(cpf + QStringLiteral("-0000000000.xml"));
    const ResultadoSimples gravou = GravarArquivoAtomico(destino, conteudo);
    if (!gravou.Ok())
        return Recusa(gravou.Erro());
    TCopiaDeclaracao r;
    r.FSituacao = TCopiaDeclaracao::ESituacao::Copiada;
    r.FDestino = destino;
    return r;
}
