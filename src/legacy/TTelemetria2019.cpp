// The 2019 program's usage events and their upload.

#include "TTelemetria2019.h"

#include <common/EscritorJson.h>
#include <common/Log.h>
#include <common/Relogio.h>
#include <common/SegredosConfiguracao.h>
#include <online/ConfiguracoesOnline.h>
#include <online/TTelemetria.h>
#include <platform/SistemaOperacional.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QSqlRecord>

#include <functional>
#include <map>

namespace {

// Turns uses of the program's features into JSON records in the exercise's database and later
// uploads them. Registrar finds an event by name in Mapa and calls the matching method, which
// builds a payload and hands it to Gravar; Gravar wraps it with JsonRegistro and has TTelemetria
// insert it. EnviaTelemetria is a separate step that passes the upload profile to the same
// TTelemetria. The Portuguese texts used as identifiers and member keys are part of the stored
// data, so changing one, even in letter case, gives a different event or member.
const QString DT = QStringLiteral("Dt Últ Atualização");
const QString VER = QStringLiteral("Versão Produto");
const QString ACESSO = QStringLiteral("Acesso a rotina");
const QString UTILIZACAO = QStringLiteral("Utilização da rotina");
// Used both to store the rural activity event and to look for today's rows of it, so the two
// agree.
const QString RURAL = QStringLiteral("Declaração com Atividade Rural");

QString Hoje()
{
    // The day as the payloads show it; AtividadeRural uses the ISO form instead for its database
    // search.
    return AgoraLocal().date().toString(QStringLiteral("dd/MM/yyyy"));
}

// A payload's members after GUIDSession.
TEscritorJson Payload()
{
    // These separators decide the exact text of a record, and AtividadeRural searches the stored
    // text for "CPF" followed by a colon and a space. Changing them here without changing that
    // search would stop it from finding the day's earlier record.
    return TEscritorJson(QStringLiteral(": "), QStringLiteral(","));
}

TEscritorJson ComData()
{
    // The date goes in first; methods that need another order or another date key start from
    // Payload() instead.
    TEscritorJson p = Payload();
    p.Texto(DT, Hoje());
    return p;
}

// Date, one member, and the product version when `comVersao`.
void Simples(const TTelemetria2019& t, const QString& identificador, const QString& chave,
             const QString& valor, bool comVersao)
{
    // The members come out in a fixed order. DarfCodBarras with status "1" gives the date, then
    // "Status" with "1", then "Versão Produto" with "19.0.6"; Protocolos passes false and ends
    // after its second member.
    TEscritorJson p = ComData();
    p.Texto(chave, valor);
    if (comVersao)
        p.Texto(VER, TTelemetria2019::VERSAO_PRODUTO);
    t.Gravar(identificador, p);
}

// The query must name its result column Total, because the value is read by that name. A database
// that does not open, a failed query or an empty result gives an empty text, and the event is
// still recorded with it.
QString Total(const TExercicio& exercicio, const QString& sql)
{
    const Resultado<QSqlDatabase> banco = exercicio.AbrirBanco();
    if (!banco)
        return {};
    QSqlQuery q(banco.Valor());
    if (!q.exec(sql) || !q.next())
        return {};
    return q.value(QStringLiteral("Total")).toString();
}

// Display names of the priced columns of the base year's price row.
QStringList CamposComPreco(const TExercicio& exercicio)
{
    QStringList r;
    const Resultado<QSqlDatabase> banco = exercicio.AbrirBanco();
    if (!banco)
        return r;
    QSqlQuery q(banco.Valor());
    q.prepare(QStringLiteral("SELECT * FROM Preco WHERE ANOBASE = ? ORDER BY PrecoId"));
    // Bound to the question mark of the prepared query. If that query fails, the condition below
    // runs the one without a year; a query that works but finds no row does not lead to the second
    // one.
    q.addBindValue(exercicio.AnoBase());
    // A yearly table without the base year holds that year's row only.
    if (!q.exec() && !q.exec(QStringLiteral("SELECT * FROM Preco ORDER BY PrecoId")))
        return r;
    if (!q.next())
        return r;
    const QSqlRecord reg = q.record();
    // Starts at 1 to leave out the first column; the two other columns that are not prices are
    // skipped by name, in any letter case, so a new non-price column would have to be added to
    // that test.
    for (int i = 1; i < reg.count(); ++i) {
        const QString nome = reg.fieldName(i);
        if (nome.compare(QStringLiteral("ANOBASE"), Qt::CaseInsensitive) == 0
            || nome.compare(QStringLiteral("PrecoGrupoContribId"), Qt::CaseInsensitive) == 0)
            continue;
        // An empty or non-numeric value converts to 0 and is left out along with the zero prices.
        if (q.value(i).toDouble() > 0)
            r << nome;
    }
    return r;
}

using Operacao = std::function<void(const TTelemetria2019&, const TDadosEvento&)>;

QString Texto(const TDadosEvento& d, int i)
{
    // value() gives an empty text beyond the end of the list, so an event called with too few
    // texts still runs.
    return d.Textos.value(i);
}
qint64 Qtd(const TDadosEvento& d, int i)
{
    return d.Quantidades.value(i);
}
QString QtdTexto(const TDadosEvento& d, int i)
{
    // A count wins over a text at the same position: Quantidades {12} gives "12"; with no counts,
    // Textos {"7"} gives "7"; with neither, the result is empty.
    return i < d.Quantidades.size() ? QString::number(d.Quantidades[i]) : d.Textos.value(i);
}

const std::map<QString, Operacao>& Mapa()
{
    using T = TTelemetria2019;
    // Built on the first call and kept for the rest of the run. The keys are the names callers
    // pass to Registrar, not the identifiers stored in the records. Each lambda fixes which
    // positions of TDadosEvento the event reads, so callers must fill the lists in that order.
    static const std::map<QString, Operacao> mapa = {
        {QStringLiteral("AcessoRemoto"),
         [](const T& t, const TDadosEvento&) { t.AcessoRemoto(); }},
        {QStringLiteral("AtividadeRural"),
         [](const T& t, const TDadosEvento& d) { t.AtividadeRural(d.Cpf); }},
        {QStringLiteral("CadastrarContribuinte"),
         [](const T& t, const TDadosEvento& d) { t.CadastrarContribuinte(QtdTexto(d, 0)); }},
        {QStringLiteral("Compromisso"), [](const T& t, const TDadosEvento&) { t.Compromisso(); }},
        {QStringLiteral("CompromissoExport"),
         [](const T& t, const TDadosEvento&) { t.CompromissoExport(); }},
        {QStringLiteral("ConfiguracaoEmail"),
         [](const T& t, const TDadosEvento& d) { t.ConfiguracaoEmail(Texto(d, 0)); }},
        {QStringLiteral("DarfCodBarras"),
         [](const T& t, const TDadosEvento& d) { t.DarfCodBarras(Texto(d, 0)); }},
        {QStringLiteral("DeclaracoesECAC"),
         [](const T& t, const TDadosEvento& d) { t.DeclaracoesECAC(Texto(d, 0)); }},
        {QStringLiteral("DeclaracoesMalhaFina"),
         [](const T& t, const TDadosEvento& d) { t.DeclaracoesMalhaFina(int(Qtd(d, 0))); }},
        {QStringLiteral("DeclaracoesRetificadores"),
         [](const T& t, const TDadosEvento& d) {
             // Position 0 holds the original declarations and position 1 the rectifying ones. The
             // method records only the second, but a caller must still fill the first to keep the
             // positions right.
             t.DeclaracoesRetificadores(int(Qtd(d, 0)), int(Qtd(d, 1)));
         }},
        {QStringLiteral("DesfazerDeclaracaoSeparacao"),
         [](const T& t, const TDadosEvento&) { t.DesfazerDeclaracaoSeparacao(); }},
        {QStringLiteral("EnviaUpdate"),
         [](const T& t, const TDadosEvento& d) { t.EnviaUpdate(Texto(d, 0), Texto(d, 1)); }},
        {QStringLiteral("EnvioAnaliseCaixa"),
         [](const T& t, const TDadosEvento& d) { t.EnvioAnaliseCaixa(d.Cpf); }},
        {QStringLiteral("EnvioDarf"),
         [](const T& t, const TDadosEvento& d) { t.EnvioDarf(d.Cpf); }},
        {QStringLiteral("EnvioPendencias"),
         [](const T& t, const TDadosEvento& d) { t.EnvioPendencias(d.Cpf); }},
        {QStringLiteral("EnvioPlanilhaDados"),
         [](const T& t, const TDadosEvento& d) { t.EnvioPlanilhaDados(d.Cpf, QtdTexto(d, 0)); }},
        {QStringLiteral("EnvioPlanilhaDadosQtde"),
         [](const T& t, const TDadosEvento& d) { t.EnvioPlanilhaDadosQtde(int(Qtd(d, 0))); }},
        {QStringLiteral("Etiquetas"),
         [](const T& t, const TDadosEvento& d) { t.Etiquetas(Texto(d, 0)); }},
        {QStringLiteral("ExportarStellum"),
         [](const T& t, const TDadosEvento&) { t.ExportarStellum(); }},
        {QStringLiteral("GruposContribuinte"),
         [](const T& t, const TDadosEvento&) { t.GruposContribuinte(); }},
        {QStringLiteral("GruposDeContribuintes"),
         [](const T& t, const TDadosEvento&) { t.GruposDeContribuintes(); }},
        {QStringLiteral("IntegrarPortal"),
         [](const T& t, const TDadosEvento&) { t.IntegrarPortal(); }},
        {QStringLiteral("IntegrarPortalCPF"),
         [](const T& t, const TDadosEvento& d) { t.IntegrarPortalCPF(d.Cpf); }},
        {QStringLiteral("IntegrarPortalJaPossui"),
         [](const T& t, const TDadosEvento& d) { t.IntegrarPortalJaPossui(d.Cpf); }},
        {QStringLiteral("IntegrarPortalFalha"),
         [](const T& t, const TDadosEvento& d) { t.IntegrarPortalFalha(d.Cpf); }},
        {QStringLiteral("IRDeclaracoes"),
         [](const T& t, const TDadosEvento& d) {
             // Counts in order: to pay, in quotas, to refund.
             t.IRDeclaracoes(int(Qtd(d, 0)), int(Qtd(d, 1)), int(Qtd(d, 2)));
         }},
        {QStringLiteral("OutrosDarfs"), [](const T& t, const TDadosEvento&) { t.OutrosDarfs(); }},
        {QStringLiteral("OutrosPagamentosRecebimentos"),
         [](const T& t, const TDadosEvento&) { t.OutrosPagamentosRecebimentos(); }},
        {QStringLiteral("TabelaPrecos"),
         [](const T& t, const TDadosEvento&) { t.TabelaPrecos(); }},
        {QStringLiteral("TotalGeralDeContribuintes"),
         [](const T& t, const TDadosEvento&) { t.TotalGeralDeContribuintes(); }},
        {QStringLiteral("TransferenciaDeclaracao"),
         [](const T& t, const TDadosEvento& d) { t.TransferenciaDeclaracao(Texto(d, 0)); }},
        {QStringLiteral("TribucacaoDasDeclaracoes"),
         [](const T& t, const TDadosEvento& d) {
             t.TribucacaoDasDeclaracoes(int(Qtd(d, 0)), int(Qtd(d, 1)));
         }},
        {QStringLiteral("UnificacaoDeclaracao"),
         [](const T& t, const TDadosEvento&) { t.UnificacaoDeclaracao(); }},
        {QStringLiteral("UnificacaoDeDados"),
         [](const T& t, const TDadosEvento&) { t.UnificacaoDeDados(); }},
        {QStringLiteral("UtilizacaoGraficos"),
         [](const T& t, const TDadosEvento& d) {
             // The first text becomes the identifier of the record itself; the chart type and the
             // base year follow.
             t.UtilizacaoGraficos(Texto(d, 0), Texto(d, 1), Texto(d, 2));
         }},
        {QStringLiteral("UtilizacaoPesquisa"),
         [](const T& t, const TDadosEvento&) { t.UtilizacaoPesquisa(); }},
        {QStringLiteral("PDFReciboHonorario"),
         [](const T& t, const TDadosEvento& d) { t.PDFReciboHonorario(QtdTexto(d, 0)); }},
        {QStringLiteral("PendenciasCaixa"),
         [](const T& t, const TDadosEvento& d) { t.PendenciasCaixa(QtdTexto(d, 0)); }},
        {QStringLiteral("Protocolos"), [](const T& t, const TDadosEvento&) { t.Protocolos(); }},
        {QStringLiteral("QuantidadeDeDeclaracoes"),
         [](const T& t, const TDadosEvento& d) { t.QuantidadeDeDeclaracoes(int(Qtd(d, 0))); }},
        {QStringLiteral("QuantidadeDePendencias"),
         [](const T& t, const TDadosEvento& d) { t.QuantidadeDePendencias(int(Qtd(d, 0))); }},
        {QStringLiteral("SalvarSimulacao"),
         [](const T& t, const TDadosEvento& d) { t.SalvarSimulacao(Texto(d, 0)); }},
        {QStringLiteral("Separacao"),
         [](const T& t, const TDadosEvento& d) { t.Separacao(Texto(d, 0)); }},
        {QStringLiteral("SituacaoRFB"), [](const T& t, const TDadosEvento&) { t.SituacaoRFB(); }},
    };
    return mapa;
}

}   // namespace

const QString TTelemetria2019::VERSAO_PRODUTO = QStringLiteral("19.0.6");

TTelemetria2019::TTelemetria2019(TExercicio exercicio) : FExercicio(std::move(exercicio)) {}

QString TTelemetria2019::ChaveSegredo()
{
    // EnviaTelemetria reads the upload secret under this key, with the value name "Segredo".
    return QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor\\Telemetria2019");
}

QString TTelemetria2019::JsonRegistro(const QString& codigoCliente, const QString& identificador,
                                      const TEscritorJson& payload)
{
    TEscritorJson corpo = Payload();
    corpo.Texto(QStringLiteral("GUIDSession"), GUIDSecao());
    // The event's members go in after GUIDSession, in their order.
    QString membros = payload.Texto();
    // Cuts off the outer braces: {"a": "1"} has 10 characters, and mid(1, 8) leaves "a": "1". An
    // empty object of two characters leaves nothing, and the insertion below is skipped so that no
    // stray comma is written.
    membros = membros.mid(1, membros.size() - 2);
    QString objeto = corpo.Texto();
    if (!membros.isEmpty())
        objeto.insert(objeto.size() - 1, QLatin1Char(',') + membros);
    // objeto is already JSON, so it goes in through Bruto, while the string members go through
    // Texto.
    TEscritorJson json = Payload();
    json.Texto(QStringLiteral("CodigoCliente"), codigoCliente)
        .Texto(QStringLiteral("IdentificadorTelemetria"), identificador)
        .Texto(QStringLiteral("VersaoTelemetria"), QStringLiteral("1"))
        .Bruto(QStringLiteral("Payload"), objeto);
    return json.Texto();
}

bool TTelemetria2019::Gravar(const QString& identificador, const TEscritorJson& payload,
                             int fixo) const
{
    // Read once, so that the row and the JSON inside it carry the same client code. fixo goes on
    // to InserirRegistro as it came: GruposDeContribuintes and TotalGeralDeContribuintes, which
    // store totals from the database, pass 1, and the other events leave the default.
    const QString codigo = CodigoCliente();
    return TTelemetria::InserirRegistro(FExercicio, codigo, identificador, fixo,
                                        JsonRegistro(codigo, identificador, payload));
}

void TTelemetria2019::AcessoRemoto() const
{
    Simples(*this, QStringLiteral("Acesso remoto"), QStringLiteral("Acesso remoto"), ACESSO,
            false);
}

void TTelemetria2019::AtividadeRural(const QString& cpf) const
{
    // Once a day per CPF: today's rows of the event whose record holds this CPF member.
    const Resultado<QSqlDatabase> banco = FExercicio.AbrirBanco();
    // Without the database the day's earlier records cannot be checked, so nothing is recorded.
    if (!banco)
        return;
    // Taken once, so both ends of the range fall on the same day even when the call runs across
    // midnight. The ISO form sorts as text in time order, and the two bounds cover the day from
    // its first second to its last.
    const QDate hoje = AgoraLocal().date();
    QSqlQuery q(banco.Valor());
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM Telemetria WHERE Identificador = ? AND Data "
                             "BETWEEN ? AND ? AND instr(Json, ?) > 0"));
    q.addBindValue(RURAL);
    q.addBindValue(hoje.toString(Qt::ISODate) + QStringLiteral(" 00:00:00"));
    q.addBindValue(hoje.toString(Qt::ISODate) + QStringLiteral(" 23:59:59"));
    // The search text includes the key and the JSON literal of the CPF, so the same digits in
    // another member do not match. It must equal what the Texto call below writes, separator
    // included.
    q.addBindValue(QStringLiteral("\"CPF\": ") + LiteralJson(cpf));
    // A failed query has the same effect as a found record: the event is not recorded.
    if (!q.exec() || !q.next() || q.value(0).toInt() > 0)
        return;
    TEscritorJson p = ComData();
    p.Texto(QStringLiteral("CPF"), cpf);
    Gravar(RURAL, p);
}

void TTelemetria2019::CadastrarContribuinte(const QString& quantidade) const
{
    // Shares its identifier with TotalGeralDeContribuintes, but the number comes from the caller,
    // not from a query, and no version is added.
    Simples(*this, QStringLiteral("Total geral de contribuintes"),
            QStringLiteral("Total geral de contribuintes"), quantidade, false);
}

void TTelemetria2019::Compromisso() const
{
    Simples(*this, QStringLiteral("Compromissos"), QStringLiteral("Compromissos"), ACESSO, false);
}

void TTelemetria2019::CompromissoExport() const
{
    Simples(*this, QStringLiteral("Export Compromissos"), QStringLiteral("Export Compromissos"),
            ACESSO, false);
}

void TTelemetria2019::ConfiguracaoEmail(const QString& email) const
{
    // The identifier and the member key differ here, and the address passed in becomes the
    // member's value.
    Simples(*this, QStringLiteral("Config Email"), QStringLiteral("Email Configurado"), email,
            false);
}

void TTelemetria2019::DarfCodBarras(const QString& status) const
{
    Simples(*this, QStringLiteral("DARFs Barras"), QStringLiteral("Status"), status, true);
}

void TTelemetria2019::DeclaracoesECAC(const QString& exercicio) const
{
    // The parameter exercicio is a text for the payload and has nothing to do with FExercicio, the
    // exercise whose database gets the record.
    TEscritorJson p = ComData();
    p.Texto(QStringLiteral("Declarações eCAC"), ACESSO)
        .Texto(QStringLiteral("Exercício"), exercicio)
        .Texto(VER, VERSAO_PRODUTO);
    Gravar(QStringLiteral("Declarações eCAC"), p);
}

void TTelemetria2019::DeclaracoesMalhaFina(int quantidade) const
{
    // Starts from Payload(), so this record has no date member.
    TEscritorJson p = Payload();
    p.Texto(QStringLiteral("Declarações na malha filha"), QString::number(quantidade))
        .Texto(VER, VERSAO_PRODUTO);
    Gravar(QStringLiteral("Declarações na malha filha"), p);
}

void TTelemetria2019::DeclaracoesRetificadores(int originais, int retificadoras) const
{
    Q_UNUSED(originais);   // not recorded
    TEscritorJson p = Payload();
    p.Texto(QStringLiteral("Declarações Retificadoras"), QString::number(retificadoras))
        .Texto(VER, VERSAO_PRODUTO);
    Gravar(QStringLiteral("Declarações Retificadoras"), p);
}

void TTelemetria2019::DesfazerDeclaracaoSeparacao() const
{
    // Uses its own date key in place of DT, after the first member, and carries no version.
    TEscritorJson p = Payload();
    p.Texto(QStringLiteral("Desfazer Separação"), QStringLiteral("Acesso a Rotina"))
        .Texto(QStringLiteral("Dt Processo Desfazer Separação"), Hoje());
    Gravar(QStringLiteral("desfazeita_separacao"), p);
}

void TTelemetria2019::EnviaUpdate(const QString& versao, const QString& versaoWindows) const
{
    TEscritorJson p = Payload();
    p.Texto(QStringLiteral("VersaoWindows"), versaoWindows)
        .Texto(QStringLiteral("NomeMaquina"), Maquina())
        .Texto(QStringLiteral("UsuarioMaquina"), UsuarioWindows())
        .Texto(VER, versao)
        .Texto(QStringLiteral("Status"), QStringLiteral("Atualização OK"))
        .Texto(VER, VERSAO_PRODUTO);
    Gravar(QStringLiteral("AtualizaçãoFiscor2018"), p);
}

void TTelemetria2019::EnvioAnaliseCaixa(const QString& cpf) const
{
    Simples(*this, QStringLiteral("Email Análise do Caixa"),
            QStringLiteral("Email Análise do Caixa"), cpf, true);
}

void TTelemetria2019::EnvioDarf(const QString& cpf) const
{
    Simples(*this, QStringLiteral("Email DARFs"), QStringLiteral("Email DARFs"), cpf, true);
}

void TTelemetria2019::EnvioPendencias(const QString& cpf) const
{
    Simples(*this, QStringLiteral("Email Envio Pendencias"),
            QStringLiteral("Email Envio Pendencias"), cpf, true);
}

void TTelemetria2019::EnvioPlanilhaDados(const QString& cpf, const QString& quantidade) const
{
    // Stored as "Email Pendências", not to be mistaken for EnvioPendencias, whose identifier is
    // "Email Envio Pendencias".
    TEscritorJson p = ComData();
    p.Texto(QStringLiteral("Email Pendências"), cpf)
        .Texto(QStringLiteral("Quantidade"), quantidade);
    Gravar(QStringLiteral("Email Pendências"), p);
}

void TTelemetria2019::EnvioPlanilhaDadosQtde(int quantidade) const
{
    // A count of zero or less leaves no record. Through Registrar a missing count arrives as 0 and
    // ends here too.
    if (quantidade <= 0)
        return;
    Simples(*this, QStringLiteral("Email Planilha de Dados"), QStringLiteral("Quantidade"),
            QString::number(quantidade), true);
}

void TTelemetria2019::Etiquetas(const QString& tipo) const
{
    Simples(*this, QStringLiteral("Impressão de etiquetas"), QStringLiteral("Tipo"), tipo, true);
}

void TTelemetria2019::ExportarStellum() const
{
    Simples(*this, QStringLiteral("Exportação STL"), QStringLiteral("Exportação STL"), ACESSO,
            true);
}

void TTelemetria2019::GruposContribuinte() const
{
    // Writes the same identifier and member key as GruposDeContribuintes; there the value is a
    // count, here it is the fixed text of UTILIZACAO.
    Simples(*this, QStringLiteral("Grupos de contribuintes"),
            QStringLiteral("Grupos de contribuintes"), UTILIZACAO, true);
}

void TTelemetria2019::GruposDeContribuintes() const
{
    TEscritorJson p = ComData();
    p.Texto(QStringLiteral("Grupos de contribuintes"),
            Total(FExercicio, QStringLiteral("select count(GrupoID) as Total from Grupo")));
    Gravar(QStringLiteral("Grupos de contribuintes"), p, 1);
}

void TTelemetria2019::IntegrarPortal() const
{
    Simples(*this, QStringLiteral("Funcionalidade de integração ao portal"),
            QStringLiteral("Funcionalidade de integração ao portal"), UTILIZACAO, true);
}

namespace {
// Common body of the three portal results. Each caller passes its own date key, and the three
// differ in wording or letter case, so they cannot be folded into one constant without changing
// the records.
void Integracao(const TTelemetria2019& t, const QString& chaveData, const QString& identificador,
                const QString& cpf)
{
    TEscritorJson p = Payload();
    p.Texto(chaveData, Hoje())
        .Texto(identificador, cpf)
        .Texto(VER, TTelemetria2019::VERSAO_PRODUTO);
    t.Gravar(identificador, p);
}
}   // namespace

void TTelemetria2019::IntegrarPortalCPF(const QString& cpf) const
{
    Integracao(*this, QStringLiteral("Dt da Integração"),
               QStringLiteral("Contribuintes integrados ao portal:"), cpf);
}

void TTelemetria2019::IntegrarPortalJaPossui(const QString& cpf) const
{
    Integracao(*this, QStringLiteral("Dt de integração"),
               QStringLiteral("Contribuintes que já existiam no portal"), cpf);
}

void TTelemetria2019::IntegrarPortalFalha(const QString& cpf) const
{
    Integracao(*this, QStringLiteral("Dt de Integração"),
               QStringLiteral("Contribuintes que falharam na integração ao portal"), cpf);
}

void TTelemetria2019::IRDeclaracoes(int aPagar, int quotas, int restituir) const
{
    TEscritorJson p = ComData();
    p.Texto(QStringLiteral("A Pagar"), QString::number(aPagar))
        .Texto(QStringLiteral("Quotas"), QString::number(quotas))
        .Texto(QStringLiteral("Restituir"), QString::number(restituir))
        .Texto(VER, VERSAO_PRODUTO);
    Gravar(QStringLiteral("IR das declarações"), p);
}

void TTelemetria2019::OutrosDarfs() const
{
    Simples(*this, QStringLiteral("Impressão de Outros DARFs"),
            QStringLiteral("Impressão de Outros DARFs"), UTILIZACAO, true);
}

void TTelemetria2019::OutrosPagamentosRecebimentos() const
{
    Simples(*this, QStringLiteral("outros recebtos/pagtos"),
            QStringLiteral("outros recebtos/pagtos"), UTILIZACAO, true);
}

void TTelemetria2019::TabelaPrecos() const
{
    const QString identificador = QStringLiteral("Dados referente a tabela de preco ano base");
    TEscritorJson p = ComData();
    // CamposComPreco gives an empty list when the prices cannot be read, and the record is stored
    // all the same.
    p.ListaTextos(QStringLiteral("Campos"), CamposComPreco(FExercicio))
        .Texto(identificador, FExercicio.AnoBase())
        .Texto(VER, VERSAO_PRODUTO);
    Gravar(identificador, p);
}

void TTelemetria2019::TotalGeralDeContribuintes() const
{
    TEscritorJson p = ComData();
    p.Texto(QStringLiteral("Total geral de contribuintes"),
            Total(FExercicio,
                  QStringLiteral("select count(ContribuinteId) as Total from contribuinte")))
        .Texto(VER, VERSAO_PRODUTO);
    Gravar(QStringLiteral("Total geral de contribuintes"), p, 1);
}

void TTelemetria2019::TransferenciaDeclaracao(const QString& tipo) const
{
    // Holds the time as well as the day, under its own key, so ComData() does not fit.
    TEscritorJson p = Payload();
    p.Texto(QStringLiteral("Data Transferencia"),
            AgoraLocal().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")))
        .Texto(QStringLiteral("Tipo de transferencia"), tipo)
        .Texto(VER, VERSAO_PRODUTO);
    Gravar(QStringLiteral("Transf itens da declaração"), p);
}

void TTelemetria2019::TribucacaoDasDeclaracoes(int completas, int simplificadas) const
{
    TEscritorJson p = ComData();
    p.Texto(QStringLiteral("Completas"), QString::number(completas))
        .Texto(QStringLiteral("Simplificadas"), QString::number(simplificadas))
        .Texto(VER, VERSAO_PRODUTO);
    Gravar(QStringLiteral("Tributação das declarações"), p);
}

void TTelemetria2019::UnificacaoDeclaracao() const
{
    Simples(*this, QStringLiteral("Unificações"), QStringLiteral("Unificações"), UTILIZACAO, true);
}

void TTelemetria2019::UnificacaoDeDados() const
{
    Simples(*this, QStringLiteral("XLS unificado"), QStringLiteral("Unificação de dados"),
            UTILIZACAO, true);
}

void TTelemetria2019::UtilizacaoGraficos(const QString& identificador, const QString& tipo,
                                         const QString& anoBase) const
{
    // The date comes after the chart's own members here, which is why ComData() is not used. The
    // identifier comes from the caller, so each chart can have its own event.
    TEscritorJson p = Payload();
    p.Texto(QStringLiteral("Ano Base"), anoBase)
        .Texto(QStringLiteral("Tipo de gráfico"), tipo)
        .Texto(DT, Hoje())
        .Texto(VER, VERSAO_PRODUTO);
    Gravar(identificador, p);
}

void TTelemetria2019::UtilizacaoPesquisa() const
{
    TEscritorJson p = Payload();
    p.Texto(QStringLiteral("Manual Ajuda"), ACESSO).Texto(DT, Hoje()).Texto(VER, VERSAO_PRODUTO);
    Gravar(QStringLiteral("Manual Ajuda"), p);
}

void TTelemetria2019::PDFReciboHonorario(const QString& quantidade) const
{
    Simples(*this, QStringLiteral("Honorários"), QStringLiteral("Recibos"), quantidade, true);
}

void TTelemetria2019::PendenciasCaixa(const QString& quantidade) const
{
    // The identifier differs from that of QuantidadeDePendencias by the case of its first letter
    // alone.
    Simples(*this, QStringLiteral("pendências do Fiscor"), QStringLiteral("pendências do Fiscor"),
            quantidade, true);
}

void TTelemetria2019::Protocolos() const
{
    Simples(*this, QStringLiteral("Protocolo"), QStringLiteral("Protocolo"), ACESSO, false);
}

void TTelemetria2019::QuantidadeDeDeclaracoes(int quantidade) const
{
    Simples(*this, QStringLiteral("Quantidade de declarações"),
            QStringLiteral("Quantidade de declarações"), QString::number(quantidade), false);
}

void TTelemetria2019::QuantidadeDePendencias(int quantidade) const
{
    Simples(*this, QStringLiteral("Pendências do Fiscor"),
            QStringLiteral("Quantidade de Pendências"), QString::number(quantidade), false);
}

void TTelemetria2019::SalvarSimulacao(const QString& tipo) const
{
    // tipo is both identifier and key. The value is written without accents and is not the
    // constant UTILIZACAO.
    Simples(*this, tipo, tipo, QStringLiteral("Utilizacao da rotina"), false);
}

void TTelemetria2019::Separacao(const QString& titularDependente) const
{
    Simples(*this, QStringLiteral("sim_separacao"), QStringLiteral("TitularDependente"),
            titularDependente, false);
}

void TTelemetria2019::SituacaoRFB() const
{
    Simples(*this, QStringLiteral("Situação RFB"), QStringLiteral("Situação RFB"), ACESSO, false);
}

bool TTelemetria2019::Registrar(const QString& evento, const TDadosEvento& dados) const
{
    const auto& mapa = Mapa();
    const auto it = mapa.find(evento);
    // An unknown name records nothing. True below means that the method ran, not that a record was
    // stored: AtividadeRural may find one from today, and the results of Gravar are not passed on.
    if (it == mapa.end())
        return false;
    it->second(*this, dados);
    return true;
}

QStringList TTelemetria2019::Eventos()
{
    QStringList r;
    // std::map keeps its keys sorted, so the names come out in key order, not in the order of the
    // table above.
    for (const auto& [nome, operacao] : Mapa())
        r << nome;
    return r;
}

void TTelemetria2019::EnviaTelemetria(const std::atomic_bool& parar) const
{
    // The profile holds what sets this program's upload apart; the sending itself is done by
    // TTelemetria, which also receives parar.
    TPerfilEnvioTelemetria perfil;
    perfil.Caminho = QStringLiteral("/webservices.net/Mop.Krv.Services/api/v1/telemetria");
    perfil.AgenteUsuario = QStringLiteral("Mozilla/3.0 (compatible; Indy Library)");
    perfil.ComClienteId = false;
    perfil.ComCodificacao = true;
    // A function and not a value: the secret is read when TTelemetria calls it, not while the
    // profile is filled.
    perfil.Segredo = [] {
        return LerSegredoConfigurado(ChaveSegredo(), QStringLiteral("Segredo"));
    };
    // Only this program's records: an object naming its event in "IdentificadorTelemetria".
    perfil.DoPerfil = [](const QString& json) {
        // Text that is not valid JSON, or not an object, parses to an empty object here and is
        // therefore not taken as a record of this program.
        return QJsonDocument::fromJson(json.toUtf8())
            .object()
            .contains(QStringLiteral("IdentificadorTelemetria"));
    };
    TTelemetria::EnviaTelemetria(FExercicio, parar, {}, perfil);
}
