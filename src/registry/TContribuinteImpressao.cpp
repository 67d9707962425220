// TContribuinte: the two printed listings of the registry, the taxpayers' contact data (graphic
// or text style) and the state of their declarations, laid out for the listing page engine.

#include "TContribuinte.h"

#include "BancoRegistro.h"

#include <common/Log.h>
#include <common/ModeloAno.h>
#include <common/Relogio.h>
#include <common/RotinasTexto.h>

#include <QDir>
#include <QSqlQuery>

namespace {

// The log source shared by both listings; Falhou passes it to RegistrarLog.
const QString ORIGEM = QStringLiteral("uTContribuinte");

// Each style must match the records RegistroDados builds for the same flag: seven cells on one
// line for the graphic style, whole preformatted lines in a single column for the text style.
TModeloListagem ModeloDados(bool grafico)
{
    TModeloListagem m;
    m.Unidade = TUnidadeListagem::Resolucao;
    m.ResolucaoPdf = 600;
    if (grafico) {
        m.Fonte = QStringLiteral("Verdana");
        m.TamanhoCabecalho = 8;
        m.TamanhoTitulos = 5;
        m.TamanhoLinhas = 5;
        m.XTitulo = 1400;
        m.MargemDireita = 100;
        m.Titulo = QStringLiteral("LISTAGEM SIMPLES DOS DADOS DOS CONTRIBUINTES")
                   + QString(19, u' ') + QStringLiteral("Data: ");
        // Seven positions for the seven titles below and the seven cells of RegistroDados; adding
        // or removing a column means changing all three in the same order.
        m.Colunas = {4, 30, 40, 50, 60, 80, 92};
        m.Titulos = {{QStringLiteral("Nome"), QStringLiteral("CPF"),
                      QStringLiteral("DDD  Telefone"), QStringLiteral("DDD  Celular"),
                      QStringLiteral("E-mail"), QStringLiteral("Grupo"),
                      QStringLiteral("Data Nasc.")}};
        return m;
    }
    m.Estilo = TEstiloListagem::Texto;
    m.Fonte = QStringLiteral("Courier New");
    m.TamanhoCabecalho = 8;
    m.TamanhoLinhas = 8;
    m.Titulo = QStringLiteral("<<< LISTAGEM SIMPLES DOS DADOS DOS CONTRIBUINTES >>>")
               + QString(9, u' ') + QStringLiteral("Data: ");
    m.Colunas = {4};
    // The spaces put each second heading over its field at offset 45: NOME is 4 + 41, EMAIL 5 +
    // 40, TELEFONE 8 + 37. RegistroDados reaches the same offset with 42 + 3, 35 + 10 and 15 + 30,
    // so a width changed there must be changed here too.
    m.Titulos = {{QStringLiteral("NOME") + QString(41, u' ') + QStringLiteral("CPF")
                  + QString(14, u' ') + QStringLiteral("DATA NASCIMENTO")},
                 {QStringLiteral("EMAIL") + QString(40, u' ') + QStringLiteral("GRUPO")},
                 {QStringLiteral("TELEFONE") + QString(37, u' ') + QStringLiteral("CELULAR")}};
    // 77 is the widest record line: 35 for the e-mail, 10 spaces and 32 for the group.
    m.Regua = QString(77, u'-');
    return m;
}

// Positions and titles follow the four cells that ListarStatusDeclaracao appends for each row.
// Fields not set here keep the defaults of TModeloListagem.
TModeloListagem ModeloStatus()
{
    TModeloListagem m;
    m.Fonte = QStringLiteral("Verdana");
    m.TamanhoCabecalho = 9;
    m.TamanhoTitulos = 8;
    m.TamanhoLinhas = 8;
    m.Titulo = QStringLiteral("RELAÇÃO DO STATUS DAS DECLARAÇÕES") + QString(22, u' ')
               + QStringLiteral("Data: ");
    m.Colunas = {4, 45, 57, 70};
    m.Titulos = {{QStringLiteral("Nome"), QStringLiteral("CPF"), QStringLiteral("DDD  Telefone"),
                  QStringLiteral("Status")}};
    m.Documento = QStringLiteral("Status das declarações");
    return m;
}

// The birth date as the listing prints it: only a full dd/mm/yyyy, never the registry's mark of
// a date it does not know.
QString Nascimento(const QString& data)
{
    return data.size() == 10 && data != QStringLiteral("31/12/1899") ? data : QString();
}

// A fixed-width field of the text style.
QString Campo(const QString& texto, int largura)
{
    // The offsets in the text records hold only while each field comes back exactly `largura`
    // characters wide.
    return Formatar(texto, largura, true, u' ');
}

// Reads whatever taxpayer `c` holds at the moment, so PesquisarCpf must have found one just before
// the call.
TRegistroListagem RegistroDados(const TContribuinte& c, bool grafico)
{
    const QString cpf = TListagemPaginada::CpfImpresso(c.FCpf);
    const QString nascimento = Nascimento(c.FDataNascimento);
    // The graphic style places cells by column, so text is only cut, not padded: a name of 50
    // characters keeps its first 42.
    if (grafico)
        return {{{c.FNome.left(42), cpf, c.FTelefone.left(15), c.FCelular.left(15),
                  c.FEmail.left(30), c.FDescGrupo.left(20), nascimento}}};
    const QString tres(3, u' ');
    // Three lines in the order of the three title lines, then a dashed line as wide as Regua that
    // closes the record.
    return {{{Campo(c.FNome, 42) + tres + cpf + tres + nascimento},
             {Campo(c.FEmail, 35) + QString(10, u' ') + Campo(c.FDescGrupo, 32)},
             {Campo(c.FTelefone, 15) + QString(30, u' ') + Campo(c.FCelular, 15)},
             {QString(77, u'-')}}};
}

// Where a listing goes when there is no printer: the reports folder.
QString PdfSemImpressora(const QString& nome)
{
    // Creates missing parent folders too and does no harm when the folder already exists, so it
    // can run before each listing.
    QDir().mkpath(DiretorioRelatoriosCartas());
    return DiretorioRelatoriosCartas() + u'/' + nome;
}

// Logs the error and returns the same text as a failed print result, so lookup, query and print
// errors leave both listings in one form.
Resultado<TDestinoImpresso> Falhou(const QString& passo, const QString& erro)
{
    RegistrarLog(ORIGEM, passo, QStringLiteral("Erro : ") + erro);
    return Resultado<TDestinoImpresso>::Falha(erro);
}

}   // namespace

// Records keep the order of `cpfs`, and a repeated CPF is printed twice. Each lookup loads its
// taxpayer into this same object, so a caller can't count on its earlier fields afterwards.
Resultado<TDestinoImpresso> TContribuinte::Listar(const QStringList& cpfs, bool bGrafico,
                                                  const QString& arquivoPdf)
{
    QList<TRegistroListagem> registros;
    for (const QString& cpf : cpfs) {
        const Resultado<QString> id = PesquisarCpf(cpf);
        // A failed lookup ends the whole listing before anything is printed, unlike an empty id,
        // which drops just that CPF.
        if (!id)
            return Falhou(QStringLiteral("Listar"), id.Erro());
        if (id.Valor().isEmpty())
            continue;   // not registered: skipped
        // The record must be built now, because the next PesquisarCpf replaces the fields it is
        // copied from.
        registros.append(RegistroDados(*this, bGrafico));
    }
    // The fallback path, and the creation of its folder, apply only when the caller gave no PDF
    // path.
    const QString semImpressora =
        arquivoPdf.isEmpty() ? PdfSemImpressora(QStringLiteral("ListagemContribuintes.pdf"))
                             : QString();
    // Must get the same `bGrafico` as RegistroDados, or cells and columns would not fit each
    // other.
    const TListagemPaginada listagem(ModeloDados(bGrafico), AgoraLocal().date());
    auto r = listagem.Imprimir(registros, arquivoPdf, semImpressora);
    if (!r)
        return Falhou(QStringLiteral("Listar"), r.Erro());
    return r;
}

Resultado<TDestinoImpresso> TContribuinte::ListarStatusDeclaracao(const QString& arquivoPdf)
{
    // The cells below read these columns by index, so changing the SELECT order means changing the
    // indexes as well. Rows come straight from the table, leaving this object's own fields alone.
    auto q = registro::ConsultarRegistro(
        Exercicio(),
        QStringLiteral("SELECT Cpf, Nome, Telefone, Fechado FROM Contribuinte ORDER BY Nome"));
    if (!q)
        return Falhou(QStringLiteral("ListarStatusDeclaracao"), q.Erro());
    QList<TRegistroListagem> registros;
    while (q.Valor().next()) {
        const QSqlQuery& l = q.Valor();
        // Only "S" counts as closed; every other value prints as "Em Aberto".
        const bool fechada = registro::FlagDoBanco(l.value(3)) == QStringLiteral("S");
        registros.append(
            {{{l.value(1).toString(), TListagemPaginada::CpfImpresso(l.value(0).toString()),
               l.value(2).toString(),
               fechada ? QStringLiteral("Fechada") : QStringLiteral("Em Aberto")}}});
    }
    const QString semImpressora = arquivoPdf.isEmpty()
                                      ? PdfSemImpressora(QStringLiteral("StatusDeclaracoes.pdf"))
                                      : QString();
    const TListagemPaginada listagem(ModeloStatus(), AgoraLocal().date());
    auto r = listagem.Imprimir(registros, arquivoPdf, semImpressora);
    if (!r)
        return Falhou(QStringLiteral("ListarStatusDeclaracao"), r.Erro());
    return r;
}
