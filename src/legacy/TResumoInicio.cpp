// The four counts of the 2019 home page's earlier screen.

#include "TResumoInicio.h"

#include <common/Relogio.h>
#include <registry/TAlerta.h>
#include <registry/TModeloGradeContribuintes.h>
#include <registry/TPendencia.h>

namespace {

// Counts the rows of a taxpayer grid by the icons they show and by the pending items found in the
// registry, and turns the latter into an alert made at most once a day. TemIcone looks for an
// image in any column of a row, and Calcular uses it for the three icon counts while it collects
// the HTML list. RegistrarAlerta takes that result, so Calcular has to run first.
bool TemIcone(const TModeloGradeContribuintes& lista, int linha, int imagem)
{
    // Without this test a negative image would match a cell whose Icone gives the same number.
    if (imagem < 0)
        return false;
    for (int c = 0; c < lista.columnCount(); ++c)
        if (lista.Icone(linha, c) == imagem)
            return true;
    return false;
}

}   // namespace

TResumoInicio TResumoInicio::Calcular(const TExercicio& exercicio,
                                      const TModeloGradeContribuintes& lista)
{
    using S = TModeloGradeContribuintes::ESinal;
    TResumoInicio r;
    QString itens;
    TPendencia pendencias(exercicio);
    for (int i = 0; i < lista.Quantidade(); ++i) {
        const QString cpf = lista.Cpf(i);
        const int abertas = pendencias.TotalPendenciasAbertas(cpf);
        if (abertas > 0) {
            ++r.ComPendencias;
            itens += QStringLiteral("<b>") + lista.Texto(i, 1).toHtmlEscaped()
                     + QStringLiteral("</b><br>Total de Pendências em aberto: ")
                     + QString::number(abertas)
                     + QStringLiteral("<br>Total de Pendências atrasadas: ")
                     + QString::number(pendencias.TotalPendenciasAtrasadas(cpf))
                     + QStringLiteral("<br><br>");
        }
        // Closed is tested first, so a row counts as closed or open but never both; the negative
        // balance is counted apart from them.
        if (TemIcone(lista, i, lista.Imagem(S::Fechada)))
            ++r.Fechadas;
        else if (TemIcone(lista, i, lista.Imagem(S::Aberta)))
            ++r.EmAberto;
        if (TemIcone(lista, i, lista.Imagem(S::SaldoNegativo)))
            ++r.SaldoNegativo;
    }
    r.Html = QStringLiteral("<html><body><br><b><font size=\"12\">Relação de Pendências "
                            "Abertas</font></b><br><br>")
             + itens + QStringLiteral("</body></html>");
    return r;
}

Resultado<bool> TResumoInicio::RegistrarAlerta(const TExercicio& exercicio,
                                               const TResumoInicio& resumo)
{
    if (resumo.ComPendencias <= 0)
        return false;
    // Taken once, so that the alert's date and time belong to the same moment. The text in hoje
    // serves both the search and FData, so the two formats cannot drift apart.
    const QDateTime agora = AgoraLocal();
    const QString hoje = agora.date().toString(QStringLiteral("dd/MM/yyyy"));
    TAlerta alerta(exercicio);
    if (!alerta.PesquisarAlerta(QStringLiteral("Pendencias"), hoje).isEmpty())
        return false;
    alerta.FTitulo = QStringLiteral("Pendências em Aberto");
    alerta.FResumo = QStringLiteral("Existem declarações com pendências.");
    alerta.FDescricao = resumo.Html;
    alerta.FData = hoje;
    alerta.FHora = agora.time().toString(QStringLiteral("hh:mm:ss"));
    alerta.FOrigem = QStringLiteral("Pendencias");
    alerta.FStatus = QStringLiteral("0");
    const Resultado<QString> id = alerta.Incluir();
    if (!id)
        return Resultado<bool>::Falha(id.Erro());
    return true;
}
