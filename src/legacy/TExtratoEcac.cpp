// The e-CAC portal's addresses, statement rows and download names.

#include "TExtratoEcac.h"

#include <online/PoliticaNavegacao.h>
#include <platform/ConfiguracoesMaquina.h>

#include <QDir>
#include <QRegularExpression>

// Builds the portal addresses, reads declaration rows out of a page and names the downloaded
// files. Each address joins a host read from the machine settings with a fixed path, and fails
// when the host is unset. The download prefix built this way is also what the row reader searches
// for, so the page and the configured host must agree for rows to be found.
const QString TExtratoEcac::CHAVE_ENDERECOS =
    QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor\\Enderecos");
const QString TExtratoEcac::CAMINHO_LOGIN = QStringLiteral("/eCAC/publico/login.aspx");
const QString TExtratoEcac::CAMINHO_EXTRATO =
    QStringLiteral("/Servicos/ATRJO/IRPF_EXTRATO/index.asp");
const QString TExtratoEcac::CAMINHO_DOWNLOAD =
    QStringLiteral("/Servicos/ATSDR/DECWEB/decweb.asp?Declaracao=DIRPF&cboExercicio");
const QString TExtratoEcac::TEXTO_GRUPO = QStringLiteral("Grupo");
const QString TExtratoEcac::TEXTO_SERVICOS = QStringLiteral("Lista de Serviços");
const QString TExtratoEcac::TEXTO_DECLARACOES = QStringLiteral("Declarações do Imposto de Renda");
const QString TExtratoEcac::SEM_ENDERECO =
    QStringLiteral("Endereço não configurado neste computador.");

QString TExtratoEcac::Host(const QString& nome)
{
    // Read from the settings on each call, so a changed host takes effect at once. The fixed paths
    // begin with "/", hence the cut: "host//" becomes "host".
    QString h = ConfiguracoesMaquina().Ler(CHAVE_ENDERECOS, nome).value_or(QString()).trimmed();
    while (h.endsWith(u'/'))
        h.chop(1);
    return h;
}

namespace {

Resultado<QString> NoHost(const QString& nome, const QString& caminho)
{
    const QString h = TExtratoEcac::Host(nome);
    if (h.isEmpty())
        return Resultado<QString>::Falha(TExtratoEcac::SEM_ENDERECO);
    return h + caminho;
}

bool QuatroDigitos(const QString& t)
{
    if (t.size() != 4)
        return false;
    // isDigit also accepts digits of other scripts; the limit of 127 keeps only 0 to 9.
    for (const QChar c : t)
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    return true;
}

}   // namespace

Resultado<QString> TExtratoEcac::EnderecoLogin()
{
    return NoHost(QStringLiteral("ECAC"), CAMINHO_LOGIN);
}

Resultado<QString> TExtratoEcac::EnderecoExtrato()
{
    return NoHost(QStringLiteral("ECACServicos"), CAMINHO_EXTRATO);
}

Resultado<QString> TExtratoEcac::PrefixoDownload()
{
    return NoHost(QStringLiteral("ECAC"), CAMINHO_DOWNLOAD);
}

Resultado<QList<TDeclaracaoEcac>> TExtratoEcac::LerDeclaracoes(const QString& html,
                                                               const QString& prefixo)
{
    QList<TDeclaracaoEcac> linhas;
    QString texto = html;
    // Brings all three line-end styles to "\n" so that one split handles them.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    for (const QString& bruta : texto.split(u'\n')) {
        const QString linha = bruta.trimmed();
        // An empty prefix would be found at position 0 of every line, so it is treated as not
        // found.
        const qsizetype pos = prefixo.isEmpty() ? -1 : linha.indexOf(prefixo);
        if (pos < 0)
            continue;
        QString ano;
        const qsizetype depois = pos + prefixo.size();
        // With "=2018" right after the prefix, the row gets exercise 2018 and base year 2017. The
        // fixed position is tried only when this form does not match.
        if (linha.mid(depois, 1) == QStringLiteral("=") && QuatroDigitos(linha.mid(depois + 1, 4)))
            ano = linha.mid(depois + 1, 4);
        else if (QuatroDigitos(linha.mid(131, 4)))
            ano = linha.mid(131, 4);
        else
            return Resultado<QList<TDeclaracaoEcac>>::Falha(
                QStringLiteral("Exercício ilegível na página de declarações: ") + linha.left(200));
        // The link is rebuilt from prefix and year, so it has the same form whichever way the year
        // was found.
        linhas.append({ano, QString::number(ano.toInt() - 1), prefixo + u'=' + ano});
    }
    return linhas;
}

QString TExtratoEcac::PastaDownloads(const QString& pastaDados, const QString& cpf)
{
    return QDir(pastaDados).filePath(QStringLiteral("Downloads/eCAC/") + cpf) + u'/';
}

QString TExtratoEcac::NomeArquivo(const QString& sugerido, const QString& cpf,
                                  const QString& exercicio)
{
    QString nome = sugerido.isEmpty() ? QString() : NomeDownloadSeguro(sugerido);
    // Leading dots go before the extension test: a suggested ".DEC" becomes "DEC", fails the test
    // and gets the name made of CPF and exercise.
    while (nome.startsWith(u'.'))
        nome.remove(0, 1);
    if (!nome.endsWith(QStringLiteral(".DEC"), Qt::CaseInsensitive)
        || nome.compare(QStringLiteral(".DEC"), Qt::CaseInsensitive) == 0)
        return cpf + u'-' + exercicio + QStringLiteral(".DEC");
    return nome;
}
