// The rules of the protocol editors' item grid.

#include "TEdicaoProtocolo.h"

#include "THistorico.h"
#include "TImpressaoProtocolos.h"

#include <common/Valor.h>
#include <data/TExercicio.h>
#include <declaration/TDeclaracao.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <declaration/cadastro/TIdentificador.h>

#include <QDate>
#include <QFileInfo>

namespace EdicaoProtocolo {

namespace {

const QString DATA_INVALIDA =
    QStringLiteral("Data informada é invalida. Informe a data no formato dd/MM/yyyy.");

// Empty text counts as not numeric, so callers need no separate test.
bool SoDigitos(const QString& t)
{
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (!c.isDigit())
            return false;
    return true;
}

}   // namespace

// Three failures are kept apart: text that is not a whole number, a registry that cannot be read,
// and a number without a description. Only the last one points the user to the F12 list.
Resultado<TCodigoHistorico> ConferirCodigo(const TExercicio& exercicio, const QString& texto)
{
    bool ok = false;
    const qint64 numero = texto.trimmed().toLongLong(&ok);
    if (!ok)
        return Resultado<TCodigoHistorico>::Falha(QStringLiteral("O valor do código é inválido."));
    THistorico h(exercicio);
    const Resultado<bool> lido = h.Ler(numero);
    if (!lido)
        return Resultado<TCodigoHistorico>::Falha(lido.Erro());
    if (!lido.Valor())
        return Resultado<TCodigoHistorico>::Falha(QStringLiteral(
            "Código não encontrado. Pressione F12 para consultar o cadastro de históricos."));
    // The code is built from the parsed number, which is what drops leading zeros and surrounding
    // blanks.
    return TCodigoHistorico{QString::number(numero), h.Descricao};
}

Resultado<QString> ConferirVencimento(const QString& texto, int anoAtual)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return QString();
    QString data = t;
    // With anoAtual 2024, "150324" is cut into "15", "03" and "24", and the century "20" goes
    // before the last part, giving "15/03/2024". Text of another shape goes on unchanged to the
    // date check.
    if (t.size() == 6 && SoDigitos(t))
        data =
            t.left(2) + u'/' + t.mid(2, 2) + u'/' + QString::number(anoAtual).left(2) + t.mid(4);
    else if (t.size() == 8 && SoDigitos(t))
        data = t.left(2) + u'/' + t.mid(2, 2) + u'/' + t.mid(4);
    // Checks the calendar as well as the layout: "310224" has become "31/02/2024" by now and fails
    // here.
    if (!QDate::fromString(data, QStringLiteral("dd/MM/yyyy")).isValid())
        return Resultado<QString>::Falha(DATA_INVALIDA);
    return data;
}

// Blank text fails here, unlike in the due date and value checks. The accepted text is returned as
// typed, only trimmed.
Resultado<QString> ConferirCompetencia(const QString& texto, int anoBase)
{
    const QString t = texto.trimmed();
    // The fixed length and slash position are settled first, so the cuts below find the month in
    // the first two characters and the year in the last four.
    if (t.size() != 7 || t.at(2) != u'/')
        return Resultado<QString>::Falha(
            QStringLiteral("A competência deverá ser digitada no formato MM/yyyy."));
    bool ok = false;
    const int mes = t.left(2).toInt(&ok);
    if (!ok)
        return Resultado<QString>::Falha(
            QStringLiteral("O mês deverá ser numérico e deverá estar entre 1 e 12."));
    if (mes < 1 || mes > 12)
        return Resultado<QString>::Falha(QStringLiteral("O mês deverá estar entre 1 e 12."));
    const int ano = t.mid(3).toInt(&ok);
    if (!ok)
        return Resultado<QString>::Falha(
            QStringLiteral("O ano deverá ser numérico e com 4 dígitos."));
    // Only the year is compared: with base year 2024, "01/2024" passes and "12/2023" fails.
    if (ano < anoBase)
        return Resultado<QString>::Falha(
            QStringLiteral("O ano deverá ser maior ou igual ao ano base."));
    return t;
}

Resultado<QString> ConferirValor(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return QString();
    const std::optional<Valor> v = Valor::DeTextoBR(t);
    if (!v)
        return Resultado<QString>::Falha(QStringLiteral("Valor inválido."));
    // Only negative values are refused; zero passes and comes back with two decimals.
    if (v->EhNegativo())
        return Resultado<QString>::Falha(QStringLiteral("O valor deve ser maior que zero."));
    return v->EmTextoBR(2, Arredonda::MeioParaCima);
}

// Works on the text alone and checks nothing, so the cell must already be in Brazilian notation,
// as ConferirValor returns it.
QString ValorParaGravar(const QString& celula)
{
    QString t = celula.trimmed();
    // Points go before the comma is changed: "1.234,50" becomes "1234,50" and then "1234.50". In
    // the other order the new decimal point would be removed too, leaving "123450".
    t.remove(u'.');
    t.replace(u',', u'.');
    return t.isEmpty() ? QStringLiteral("0.00") : t;
}

QString ValorParaMostrar(const QString& armazenado)
{
    const std::optional<Valor> v = Valor::DeTextoBR(armazenado.trimmed());
    // Text that does not convert is shown as stored, so the user still sees what the protocol
    // holds.
    return v ? v->EmTextoBR(2, Arredonda::MeioParaCima) : armazenado;
}

QString NomeDaDeclaracao(const TExercicio& exercicio, const QString& cpf)
{
    // The year depends on whether the exercise is in preparation.
    // TImpressaoProtocolos::EnderecoDaDeclaracao makes the same choice, so name and address come
    // from the same declaration; change both together.
    const QString ano = exercicio.Preparacao() ? exercicio.AnoBase() : exercicio.Exercicio();
    const QString arquivo = BuscaDiretorioXML(exercicio.AnoTrabalho(), ano, cpf, false);
    if (arquivo.isEmpty() || !QFileInfo(arquivo).isFile())
        return QString();
    TDeclaracao d(QString{});
    // Zero is the success code of the load; any other result is treated like a missing
    // declaration.
    if (d.CarregarXml(arquivo) != 0)
        return QString();
    return d.Identificador().nome();
}

QString EnderecoDaDeclaracao(const TExercicio& exercicio, const QString& cpf)
{
    const QStringList linhas = TImpressaoProtocolos::EnderecoDaDeclaracao(exercicio, cpf);
    // Both lines are empty only when no declaration was read. One that loads with blank fields
    // still yields the separators, so its line is returned. value() also covers a list shorter
    // than two.
    if (linhas.value(0).isEmpty() && linhas.value(1).isEmpty())
        return QString();
    return linhas.value(0) + QStringLiteral(" - ") + linhas.value(1);
}

}   // namespace EdicaoProtocolo
