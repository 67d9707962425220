// The layouts of the legacy taxpayer listings, handed with their rows to the page engine.

#include "TListagemImpressa.h"

namespace {

// Turns a layout choice into the texts, fonts and column positions of a listing, and the rows into
// four-cell records, then leaves drawing and printing to TListagemPaginada. The constructor builds
// the model once. Desenhar and Imprimir each convert their rows through Registros, so the engine
// gets the same form whichever is called.
TModeloListagem Modelo(TLayoutListagem layout)
{
    TModeloListagem m;
    if (layout == TLayoutListagem::Texto) {
        m.Estilo = TEstiloListagem::Texto;
        m.Fonte = QStringLiteral("Courier New");
        m.TamanhoCabecalho = 10;
        m.TamanhoLinhas = 10;
        m.Titulo = QStringLiteral("<<< LISTAGEM SIMPLES DOS DADOS DOS CONTRIBUINTES >>>"
                                  "          Data: ");
        m.Colunas = {4, 42, 58, 70};
        m.Titulos = {{QStringLiteral("Nome"), QStringLiteral("CPF"),
                      QStringLiteral("DDD  Telefone"), QStringLiteral("Grupo")}};
        m.Regua = QString(78, u'-');
        return m;
    }
    // Grafico and Status differ only in the title and the fourth heading; Estilo and Regua keep
    // the defaults of TModeloListagem for both.
    const bool status = layout == TLayoutListagem::Status;
    m.Fonte = QStringLiteral("Verdana");
    m.TamanhoCabecalho = 9;
    m.TamanhoTitulos = 8;
    m.TamanhoLinhas = 8;
    m.Titulo =
        status ? QStringLiteral("RELAÇÃO DO STATUS DAS DECLARAÇÕES                      Data: ")
               : QStringLiteral("LISTAGEM SIMPLES DOS DADOS DOS CONTRIBUINTES"
                                "                                                   Data: ");
    m.Colunas = {4, 45, 57, 70};
    m.Titulos = {{QStringLiteral("Nome"), QStringLiteral("CPF"), QStringLiteral("DDD  Telefone"),
                  status ? QStringLiteral("Status") : QStringLiteral("E-mail")}};
    return m;
}

QList<TRegistroListagem> Registros(const QList<TLinhaListagem>& linhas)
{
    QList<TRegistroListagem> r;
    r.reserve(linhas.size());
    // The cells must follow the order of Titulos and Colunas. Texts pass through as they are, so
    // the caller has to punctuate the CPF beforehand, for instance with CpfImpresso.
    for (const TLinhaListagem& l : linhas)
        r.append({{{l.Nome, l.Cpf, l.Telefone, l.Quarta}}});
    return r;
}

}   // namespace

// The layout itself is not kept, so the caller must fill Quarta to suit it: the group for Texto,
// the e-mail for Grafico, the status for Status.
TListagemImpressa::TListagemImpressa(TLayoutListagem layout, const QDate& hoje)
    : FListagem(Modelo(layout), hoje)
{}

QString TListagemImpressa::CpfImpresso(const QString& cpf)
{
    return TListagemPaginada::CpfImpresso(cpf);
}

TImpressoraPadrao TListagemImpressa::ImpressoraPadrao()
{
    return TListagemPaginada::ImpressoraPadrao();
}

ResultadoSimples TListagemImpressa::Desenhar(QPagedPaintDevice& dispositivo,
                                             const QList<TLinhaListagem>& linhas) const
{
    return FListagem.Desenhar(dispositivo, Registros(linhas));
}

Resultado<TDestinoImpresso> TListagemImpressa::Imprimir(const QList<TLinhaListagem>& linhas,
                                                        const QString& arquivoPdf,
                                                        const QString& pdfSemImpressora) const
{
    return FListagem.Imprimir(Registros(linhas), arquivoPdf, pdfSemImpressora);
}
