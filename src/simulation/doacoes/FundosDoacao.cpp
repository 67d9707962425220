// The funds of a simulation's direct donation.

#include "FundosDoacao.h"

#include <common/Documentos.h>
#include <common/Log.h>
#include <common/ModeloAno.h>

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <mutex>

// Builds the choices for a donation to funds: the list of states, the CNPJ of a state's fund and
// the sorted list of its municipal funds. The municipal list merges a table built into the program
// with a file in the folder of the given exercise, both read by the same line parser. States are
// recognised by the first two letters of a text, so a bare code and a full entry of the state list
// work alike.
static void RegistrarFundosDoacao()
{
    // Q_INIT_RESOURCE has to be used outside any namespace, which is why this function stands
    // before simulacao.
    Q_INIT_RESOURCE(FundosDoacao);
}

namespace simulacao {

namespace {

// The entries of one file of "UF;Município;CNPJ" lines for a state (the header skipped).
void LerFundos(const QString& arquivo, const QString& uf, bool registrar, QStringList& saida)
{
    QFile f(arquivo);
    // A file that cannot be opened adds nothing and is not reported, so the list then rests on the
    // other source.
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QStringList linhas = QString::fromUtf8(f.readAll()).split(u'\n');
    for (int i = 0; i < linhas.size(); ++i) {
        // Trimming also removes the carriage return that Windows line ends leave after the split.
        const QString linha = linhas.at(i).trimmed();
        const QStringList campos = linha.split(u';');
        // The header falls out here too, as its first field is not the wanted state code. The
        // argument uf must already be in capitals, because only the file's field is converted.
        if (campos.size() < 3 || campos.at(0).trimmed().toUpper() != uf)
            continue;
        const QString cnpj = campos.at(2).trimmed();
        // Keeps the digits alone, so a CNPJ is accepted with or without punctuation and both forms
        // end up formatted alike, which lets duplicates be recognised later.
        QString digitos;
        for (const QChar c : cnpj)
            if (c.isDigit())
                digitos += c;
        const Resultado<QString> formatado = FormatarCNPJ(digitos);
        // The result of FormatarCNPJ is tested here, before Valor is read from it below. A
        // rejected line is skipped and the rest of the file is still read.
        if (digitos.size() != 14 || !ValidaDocumento(digitos, TipoDocumento::Cnpj) || !formatado) {
            if (registrar)
                RegistrarLog(QStringLiteral("FundosDoacao"), QStringLiteral("FundosMunicipais"),
                             QStringLiteral("Linha %1 de %2 ignorada: CNPJ inválido \"%3\".")
                                 .arg(i + 1)
                                 .arg(QDir::toNativeSeparators(arquivo), cnpj));
            continue;
        }
        saida << campos.at(1).trimmed() + QStringLiteral(" - ") + formatado.Valor();
    }
}

}   // namespace

const QStringList& TextosUF()
{
    // Built on the first call and shared afterwards, so the returned reference stays valid. Each
    // text must begin with the two-letter code, which FundosMunicipais compares.
    static const QStringList textos = [] {
        QStringList r;
        for (const char* t : {"AC - Acre",
                              "AL - Alagoas",
                              "AM - Amazonas",
                              "AP - Amapá",
                              "BA - Bahia",
                              "CE - Ceará",
                              "DF - Distrito Federal",
                              "ES - Espírito Santo",
                              "GO - Goiás",
                              "MA - Maranhão",
                              "MG - Minas Gerais",
                              "MS - Mato Grosso do Sul",
                              "MT - Mato Grosso",
                              "PB - Paraíba",
                              "PA - Pará",
                              "PE - Pernambuco",
                              "PI - Piauí",
                              "PR - Paraná",
                              "RJ - Rio de Janeiro",
                              "RN - Rio Grande no Norte",
                              "RO - Rondônia",
                              "RR - Roraima",
                              "RS - Rio Grande do Sul",
                              "SC - Santa Catarina",
                              "SE - Sergipe",
                              "SP - São Paulo",
                              "TO - Tocantins"})
            r << QString::fromUtf8(t);
        return r;
    }();
    return textos;
}

QString CnpjFundoEstadual(const QString& uf)
{
    static const QHash<QString, QString> cnpjs = {
        {QStringLiteral("AC"), QStringLiteral("21.411.829/0001-57")},
        {QStringLiteral("AL"), QStringLiteral("21.136.894/0001-11")},
        {QStringLiteral("AM"), QStringLiteral("02.576.422/0001-35")},
        {QStringLiteral("BA"), QStringLiteral("01.580.116/0001-00")},
        {QStringLiteral("CE"), QStringLiteral("14.761.583/0001-88")},
        {QStringLiteral("ES"), QStringLiteral("19.077.054/0001-83")},
        {QStringLiteral("GO"), QStringLiteral("37.879.913/0001-30")},
        {QStringLiteral("MA"), QStringLiteral("01.933.502/0001-38")},
        {QStringLiteral("MG"), QStringLiteral("12.252.931/0001-66")},
        {QStringLiteral("MS"), QStringLiteral("03.537.926/0001-09")},
        {QStringLiteral("MT"), QStringLiteral("21.803.863/0001-77")},
        {QStringLiteral("PA"), QStringLiteral("20.339.188/0001-04")},
        {QStringLiteral("PE"), QStringLiteral("01.028.699/0001-60")},
        {QStringLiteral("PR"), QStringLiteral("10.632.896/0001-85")},
        {QStringLiteral("RJ"), QStringLiteral("21.144.065/0001-80")},
        {QStringLiteral("RN"), QStringLiteral("17.983.096/0001-58")},
        {QStringLiteral("RO"), QStringLiteral("10.459.011/0001-98")},
        {QStringLiteral("RS"), QStringLiteral("14.239.317/0001-90")},
        {QStringLiteral("SC"), QStringLiteral("04.424.785/0001-80")},
        {QStringLiteral("SE"), QStringLiteral("09.354.504/0001-84")},
        {QStringLiteral("SP"), QStringLiteral("13.885.657/0001-25")},
        {QStringLiteral("TO"), QStringLiteral("17.403.862/0001-68")}};
    // Both "SP" and "sp - São Paulo" look up "SP". A state without an entry in the table, such as
    // "AP", gives an empty string.
    return cnpjs.value(uf.left(2).toUpper());
}

QStringList FundosMunicipais(const TExercicio& exercicio, const QString& uf)
{
    const QString sigla = uf.left(2).toUpper();
    bool conhecida = false;
    for (const QString& t : TextosUF())
        conhecida = conhecida || t.left(2) == sigla;
    // An unknown or empty state ends here, before any file is read.
    if (!conhecida)
        return {};
    static std::once_flag registro;
    // The resource must be registered before the ":/" path below is opened; call_once does it a
    // single time even with several threads.
    std::call_once(registro, &RegistrarFundosDoacao);
    QStringList fundos;
    LerFundos(QStringLiteral(":/simulacao/fundosmunicipais.csv"), sigla, true, fundos);
    // Adds to the built-in entries and does not replace them.
    LerFundos(QDir(exercicio.Pasta()).filePath(QStringLiteral("Dados/fundosmunicipais.txt")),
              sigla, true, fundos);
    QCollator ordem(QLocale(QLocale::Portuguese, QLocale::Brazil));
    ordem.setCaseSensitivity(Qt::CaseInsensitive);
    // Compares by Brazilian Portuguese rules, not by character codes, which would put "Águas"
    // after "Zacarias". Entries that compare equal keep their reading order, built-in ones first.
    std::stable_sort(fundos.begin(), fundos.end(),
                     [&](const QString& a, const QString& b) { return ordem.compare(a, b) < 0; });
    // Drops only identical texts, so a fund present in both sources shows once, while one
    // municipality with two CNPJs keeps both.
    fundos.removeDuplicates();
    return fundos;
}

QString TextoSemTraco(const QString& texto)
{
    const qsizetype traco = texto.indexOf(u'-');
    // Covers a missing hyphen (-1) and a leading one (0), where a cut would leave nothing; the
    // whole text is returned. "SP - São Paulo" gives "SP".
    if (traco <= 0)
        return texto.trimmed();
    return texto.left(traco).trimmed();
}

}   // namespace simulacao
