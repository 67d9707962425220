// The 2019 program's usage events and their upload.

#include "TTelemetria2019.h"

#include <common/EscritorJson.h>
#include <common/Log.h>
#include <common/ModeloAno.h>
#include <common/Relogio.h>
#include <common/SegredosConfiguracao.h>
#include <data/Tdm.h>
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

const QString DT = QStringLiteral("Dt Últ Atualização");
const QString VER = QStringLiteral("Versão Produto");
const QString ACESSO = QStringLiteral("Acesso a rotina");
const QString UTILIZACAO = QStringLiteral("Utilização da rotina");
const QString RURAL = QStringLiteral("Declaração com Atividade Rural");

QString Hoje()
{
    return AgoraLocal().date().toString(QStringLiteral("dd/MM/yyyy"));
}

// A payload's members after GUIDSession.
TEscritorJson Payload()
{
    return TEscritorJson(QStringLiteral(": "), QStringLiteral(","));
}

TEscritorJson ComData()
{
    TEscritorJson p = Payload();
    p.Texto(DT, Hoje());
    return p;
}

// Date, one member, and the product version when `comVersao`.
void Simples(const QString& identificador, const QString& chave, const QString& valor,
             bool comVersao)
{
    TEscritorJson p = ComData();
    p.Texto(chave, valor);
    if (comVersao)
        p.Texto(VER, TTelemetria2019::VERSAO_PRODUTO);
    TTelemetria2019::Gravar(identificador, p);
}

QString Total(const QString& sql)
{
    const Resultado<QSqlDatabase> banco = dm().Abrir(EConexao::cn);
    if (!banco)
        return {};
    QSqlQuery q(banco.Valor());
    if (!q.exec(sql) || !q.next())
        return {};
    return q.value(QStringLiteral("Total")).toString();
}

// Display names of the priced columns of the base year's price row.
QStringList CamposComPreco()
{
    QStringList r;
    const Resultado<QSqlDatabase> banco = dm().Abrir(EConexao::cn);
    if (!banco)
        return r;
    QSqlQuery q(banco.Valor());
    q.prepare(QStringLiteral("SELECT * FROM Preco WHERE ANOBASE = ? ORDER BY PrecoId"));
    q.addBindValue(ATUAL_ANOBASE());
    // A yearly table without the base year holds that year's row only.
    if (!q.exec() && !q.exec(QStringLiteral("SELECT * FROM Preco ORDER BY PrecoId")))
        return r;
    if (!q.next())
        return r;
    const QSqlRecord reg = q.record();
    for (int i = 1; i < reg.count(); ++i) {
        const QString nome = reg.fieldName(i);
        if (nome.compare(QStringLiteral("ANOBASE"), Qt::CaseInsensitive) == 0
            || nome.compare(QStringLiteral("PrecoGrupoContribId"), Qt::CaseInsensitive) == 0)
            continue;
        if (q.value(i).toDouble() > 0)
            r << nome;
    }
    return r;
}

using Operacao = std::function<void(const TDadosEvento&)>;

QString Texto(const TDadosEvento& d, int i)
{
    return d.Textos.value(i);
}
qint64 Qtd(const TDadosEvento& d, int i)
{
    return d.Quantidades.value(i);
}
QString QtdTexto(const TDadosEvento& d, int i)
{
    return i < d.Quantidades.size() ? QString::number(d.Quantidades[i]) : d.Textos.value(i);
}

const std::map<QString, Operacao>& Mapa()
{
    using T = TTelemetria2019;
    static const std::map<QString, Operacao> mapa = {
        {QStringLiteral("AcessoRemoto"), [](const TDadosEvento&) { T::AcessoRemoto(); }},
        {QStringLiteral("AtividadeRural"),
         [](const TDadosEvento& d) { T::AtividadeRural(d.Cpf); }},
        {QStringLiteral("CadastrarContribuinte"),
         [](const TDadosEvento& d) { T::CadastrarContribuinte(QtdTexto(d, 0)); }},
        {QStringLiteral("Compromisso"), [](const TDadosEvento&) { T::Compromisso(); }},
        {QStringLiteral("CompromissoExport"), [](const TDadosEvento&) { T::CompromissoExport(); }},
        {QStringLiteral("ConfiguracaoEmail"),
         [](const TDadosEvento& d) { T::ConfiguracaoEmail(Texto(d, 0)); }},
        {QStringLiteral("DarfCodBarras"),
         [](const TDadosEvento& d) { T::DarfCodBarras(Texto(d, 0)); }},
        {QStringLiteral("DeclaracoesECAC"),
         [](const TDadosEvento& d) { T::DeclaracoesECAC(Texto(d, 0)); }},
        {QStringLiteral("DeclaracoesMalhaFina"),
         [](const TDadosEvento& d) { T::DeclaracoesMalhaFina(int(Qtd(d, 0))); }},
        {QStringLiteral("DeclaracoesRetificadores"),
         [](const TDadosEvento& d) {
             T::DeclaracoesRetificadores(int(Qtd(d, 0)), int(Qtd(d, 1)));
         }},
        {QStringLiteral("DesfazerDeclaracaoSeparacao"),
         [](const TDadosEvento&) { T::DesfazerDeclaracaoSeparacao(); }},
        {QStringLiteral("EnviaUpdate"),
         [](const TDadosEvento& d) { T::EnviaUpdate(Texto(d, 0), Texto(d, 1)); }},
        {QStringLiteral("EnvioAnaliseCaixa"),
         [](const TDadosEvento& d) { T::EnvioAnaliseCaixa(d.Cpf); }},
        {QStringLiteral("EnvioDarf"), [](const TDadosEvento& d) { T::EnvioDarf(d.Cpf); }},
        {QStringLiteral("EnvioPendencias"),
         [](const TDadosEvento& d) { T::EnvioPendencias(d.Cpf); }},
        {QStringLiteral("EnvioPlanilhaDados"),
         [](const TDadosEvento& d) { T::EnvioPlanilhaDados(d.Cpf, QtdTexto(d, 0)); }},
        {QStringLiteral("EnvioPlanilhaDadosQtde"),
         [](const TDadosEvento& d) { T::EnvioPlanilhaDadosQtde(int(Qtd(d, 0))); }},
        {QStringLiteral("Etiquetas"), [](const TDadosEvento& d) { T::Etiquetas(Texto(d, 0)); }},
        {QStringLiteral("ExportarStellum"), [](const TDadosEvento&) { T::ExportarStellum(); }},
        {QStringLiteral("GruposContribuinte"),
         [](const TDadosEvento&) { T::GruposContribuinte(); }},
        {QStringLiteral("GruposDeContribuintes"),
         [](const TDadosEvento&) { T::GruposDeContribuintes(); }},
        {QStringLiteral("IntegrarPortal"), [](const TDadosEvento&) { T::IntegrarPortal(); }},
        {QStringLiteral("IntegrarPortalCPF"),
         [](const TDadosEvento& d) { T::IntegrarPortalCPF(d.Cpf); }},
        {QStringLiteral("IntegrarPortalJaPossui"),
         [](const TDadosEvento& d) { T::IntegrarPortalJaPossui(d.Cpf); }},
        {QStringLiteral("IntegrarPortalFalha"),
         [](const TDadosEvento& d) { T::IntegrarPortalFalha(d.Cpf); }},
        {QStringLiteral("IRDeclaracoes"),
         [](const TDadosEvento& d) {
             T::IRDeclaracoes(int(Qtd(d, 0)), int(Qtd(d, 1)), int(Qtd(d, 2)));
         }},
        {QStringLiteral("OutrosDarfs"), [](const TDadosEvento&) { T::OutrosDarfs(); }},
        {QStringLiteral("OutrosPagamentosRecebimentos"),
         [](const TDadosEvento&) { T::OutrosPagamentosRecebimentos(); }},
        {QStringLiteral("TabelaPrecos"), [](const TDadosEvento&) { T::TabelaPrecos(); }},
        {QStringLiteral("TotalGeralDeContribuintes"),
         [](const TDadosEvento&) { T::TotalGeralDeContribuintes(); }},
        {QStringLiteral("TransferenciaDeclaracao"),
         [](const TDadosEvento& d) { T::TransferenciaDeclaracao(Texto(d, 0)); }},
        {QStringLiteral("TribucacaoDasDeclaracoes"),
         [](const TDadosEvento& d) {
             T::TribucacaoDasDeclaracoes(int(Qtd(d, 0)), int(Qtd(d, 1)));
         }},
        {QStringLiteral("UnificacaoDeclaracao"),
         [](const TDadosEvento&) { T::UnificacaoDeclaracao(); }},
        {QStringLiteral("UnificacaoDeDados"), [](const TDadosEvento&) { T::UnificacaoDeDados(); }},
        {QStringLiteral("UtilizacaoGraficos"),
         [](const TDadosEvento& d) {
             T::UtilizacaoGraficos(Texto(d, 0), Texto(d, 1), Texto(d, 2));
         }},
        {QStringLiteral("UtilizacaoPesquisa"),
         [](const TDadosEvento&) { T::UtilizacaoPesquisa(); }},
        {QStringLiteral("PDFReciboHonorario"),
         [](const TDadosEvento& d) { T::PDFReciboHonorario(QtdTexto(d, 0)); }},
        {QStringLiteral("PendenciasCaixa"),
         [](const TDadosEvento& d) { T::PendenciasCaixa(QtdTexto(d, 0)); }},
        {QStringLiteral("Protocolos"), [](const TDadosEvento&) { T::Protocolos(); }},
        {QStringLiteral("QuantidadeDeDeclaracoes"),
         [](const TDadosEvento& d) { T::QuantidadeDeDeclaracoes(int(Qtd(d, 0))); }},
        {QStringLiteral("QuantidadeDePendencias"),
         [](const TDadosEvento& d) { T::QuantidadeDePendencias(int(Qtd(d, 0))); }},
        {QStringLiteral("SalvarSimulacao"),
         [](const TDadosEvento& d) { T::SalvarSimulacao(Texto(d, 0)); }},
        {QStringLiteral("Separacao"), [](const TDadosEvento& d) { T::Separacao(Texto(d, 0)); }},
        {QStringLiteral("SituacaoRFB"), [](const TDadosEvento&) { T::SituacaoRFB(); }},
    };
    return mapa;
}

}   // namespace

const QString TTelemetria2019::VERSAO_PRODUTO = QStringLiteral("19.0.6");

QString TTelemetria2019::ChaveSegredo()
{
    return QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor\\Telemetria2019");
}

QString TTelemetria2019::JsonRegistro(const QString& codigoCliente, const QString& identificador,
                                      const TEscritorJson& payload)
{
    TEscritorJson corpo = Payload();
    corpo.Texto(QStringLiteral("GUIDSession"), GUIDSecao());
    // The event's members go in after GUIDSession, in their order.
    QString membros = payload.Texto();
    membros = membros.mid(1, membros.size() - 2);
    QString objeto = corpo.Texto();
    if (!membros.isEmpty())
        objeto.insert(objeto.size() - 1, QLatin1Char(',') + membros);
    TEscritorJson json = Payload();
    json.Texto(QStringLiteral("CodigoCliente"), codigoCliente)
        .Texto(QStringLiteral("IdentificadorTelemetria"), identificador)
        .Texto(QStringLiteral("VersaoTelemetria"), QStringLiteral("1"))
        .Bruto(QStringLiteral("Payload"), objeto);
    return json.Texto();
}

bool TTelemetria2019::Gravar(const QString& identificador, const TEscritorJson& payload, int fixo)
{
    const QString codigo = CodigoCliente();
    return TTelemetria::InserirRegistro(TExercicio::DoModelo(), codigo, identificador, fixo,
                                        JsonRegistro(codigo, identificador, payload));
}

void TTelemetria2019::AcessoRemoto()
{
    Simples(QStringLiteral("Acesso remoto"), QStringLiteral("Acesso remoto"), ACESSO, false);
}

void TTelemetria2019::AtividadeRural(const QString& cpf)
{
    // Once a day per CPF: today's rows of the event whose record holds this CPF member.
    const Resultado<QSqlDatabase> banco = dm().Abrir(EConexao::cn);
    if (!banco)
        return;
    const QDate hoje = AgoraLocal().date();
    QSqlQuery q(banco.Valor());
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM Telemetria WHERE Identificador = ? AND Data "
                             "BETWEEN ? AND ? AND instr(Json, ?) > 0"));
    q.addBindValue(RURAL);
    q.addBindValue(hoje.toString(Qt::ISODate) + QStringLiteral(" 00:00:00"));
    q.addBindValue(hoje.toString(Qt::ISODate) + QStringLiteral(" 23:59:59"));
    q.addBindValue(QStringLiteral("\"CPF\": ") + LiteralJson(cpf));
    if (!q.exec() || !q.next() || q.value(0).toInt() > 0)
        return;
    TEscritorJson p = ComData();
    p.Texto(QStringLiteral("CPF"), cpf);
    Gravar(RURAL, p);
}

void TTelemetria2019::CadastrarContribuinte(const QString& quantidade)
{
    Simples(QStringLiteral("Total geral de contribuintes"),
            QStringLiteral("Total geral de contribuintes"), quantidade, false);
}

void TTelemetria2019::Compromisso()
{
    Simples(QStringLiteral("Compromissos"), QStringLiteral("Compromissos"), ACESSO, false);
}

void TTelemetria2019::CompromissoExport()
{
    Simples(QStringLiteral("Export Compromissos"), QStringLiteral("Export Compromissos"), ACESSO,
            false);
}

void TTelemetria2019::ConfiguracaoEmail(const QString& email)
{
    Simples(QStringLiteral("Config Email"), QStringLiteral("Email Configurado"), email, false);
}

void TTelemetria2019::DarfCodBarras(const QString& status)
{
    Simples(QStringLiteral("DARFs Barras"), QStringLiteral("Status"), status, true);
}

void TTelemetria2019::DeclaracoesECAC(const QString& exercicio)
{
    TEscritorJson p = ComData();
    p.Texto(QStringLiteral("Declarações eCAC"), ACESSO)
        .Texto(QStringLiteral("Exercício"), exercicio)
        .Texto(VER, VERSAO_PRODUTO);
    Gravar(QStringLiteral("Declarações eCAC"), p);
}

void TTelemetria2019::DeclaracoesMalhaFina(int quantidade)
{
    TEscritorJson p = Payload();
    p.Texto(QStringLiteral("Declarações na malha filha"), QString::number(quantidade))
        .Texto(VER, VERSAO_PRODUTO);
    Gravar(QStringLiteral("Declarações na malha filha"), p);
}

void TTelemetria2019::DeclaracoesRetificadores(int originais, int retificadoras)
{
    Q_UNUSED(originais);   // not recorded
    TEscritorJson p = Payload();
    p.Texto(QStringLiteral("Declarações Retificadoras"), QString::number(retificadoras))
        .Texto(VER, VERSAO_PRODUTO);
    Gravar(QStringLiteral("Declarações Retificadoras"), p);
}

void TTelemetria2019::DesfazerDeclaracaoSeparacao()
{
    TEscritorJson p = Payload();
    p.Texto(QStringLiteral("Desfazer Separação"), QStringLiteral("Acesso a Rotina"))
        .Texto(QStringLiteral("Dt Processo Desfazer Separação"), Hoje());
    Gravar(QStringLiteral("desfazeita_separacao"), p);
}

void TTelemetria2019::EnviaUpdate(const QString& versao, const QString& versaoWindows)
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

void TTelemetria2019::EnvioAnaliseCaixa(const QString& cpf)
{
    Simples(QStringLiteral("Email Análise do Caixa"), QStringLiteral("Email Análise do Caixa"),
            cpf, true);
}

void TTelemetria2019::EnvioDarf(const QString& cpf)
{
    Simples(QStringLiteral("Email DARFs"), QStringLiteral("Email DARFs"), cpf, true);
}

void TTelemetria2019::EnvioPendencias(const QString& cpf)
{
    Simples(QStringLiteral("Email Envio Pendencias"), QStringLiteral("Email Envio Pendencias"),
            cpf, true);
}

void TTelemetria2019::EnvioPlanilhaDados(const QString& cpf, const QString& quantidade)
{
    TEscritorJson p = ComData();
    p.Texto(QStringLiteral("Email Pendências"), cpf)
        .Texto(QStringLiteral("Quantidade"), quantidade);
    Gravar(QStringLiteral("Email Pendências"), p);
}

void TTelemetria2019::EnvioPlanilhaDadosQtde(int quantidade)
{
    if (quantidade <= 0)
        return;
    Simples(QStringLiteral("Email Planilha de Dados"), QStringLiteral("Quantidade"),
            QString::number(quantidade), true);
}

void TTelemetria2019::Etiquetas(const QString& tipo)
{
    Simples(QStringLiteral("Impressão de etiquetas"), QStringLiteral("Tipo"), tipo, true);
}

void TTelemetria2019::ExportarStellum()
{
    Simples(QStringLiteral("Exportação STL"), QStringLiteral("Exportação STL"), ACESSO, true);
}

void TTelemetria2019::GruposContribuinte()
{
    Simples(QStringLiteral("Grupos de contribuintes"), QStringLiteral("Grupos de contribuintes"),
            UTILIZACAO, true);
}

void TTelemetria2019::GruposDeContribuintes()
{
    TEscritorJson p = ComData();
    p.Texto(QStringLiteral("Grupos de contribuintes"),
            Total(QStringLiteral("select count(GrupoID) as Total from Grupo")));
    Gravar(QStringLiteral("Grupos de contribuintes"), p, 1);
}

void TTelemetria2019::IntegrarPortal()
{
    Simples(QStringLiteral("Funcionalidade de integração ao portal"),
            QStringLiteral("Funcionalidade de integração ao portal"), UTILIZACAO, true);
}

namespace {
void Integracao(const QString& chaveData, const QString& identificador, const QString& cpf)
{
    TEscritorJson p = Payload();
    p.Texto(chaveData, Hoje())
        .Texto(identificador, cpf)
        .Texto(VER, TTelemetria2019::VERSAO_PRODUTO);
    TTelemetria2019::Gravar(identificador, p);
}
}   // namespace

void TTelemetria2019::IntegrarPortalCPF(const QString& cpf)
{
    Integracao(QStringLiteral("Dt da Integração"),
               QStringLiteral("Contribuintes integrados ao portal:"), cpf);
}

void TTelemetria2019::IntegrarPortalJaPossui(const QString& cpf)
{
    Integracao(QStringLiteral("Dt de integração"),
               QStringLiteral("Contribuintes que já existiam no portal"), cpf);
}

void TTelemetria2019::IntegrarPortalFalha(const QString& cpf)
{
    Integracao(QStringLiteral("Dt de Integração"),
               QStringLiteral("Contribuintes que falharam na integração ao portal"), cpf);
}

void TTelemetria2019::IRDeclaracoes(int aPagar, int quotas, int restituir)
{
    TEscritorJson p = ComData();
    p.Texto(QStringLiteral("A Pagar"), QString::number(aPagar))
        .Texto(QStringLiteral("Quotas"), QString::number(quotas))
        .Texto(QStringLiteral("Restituir"), QString::number(restituir))
        .Texto(VER, VERSAO_PRODUTO);
    Gravar(QStringLiteral("IR das declarações"), p);
}

void TTelemetria2019::OutrosDarfs()
{
    Simples(QStringLiteral("Impressão de Outros DARFs"),
            QStringLiteral("Impressão de Outros DARFs"), UTILIZACAO, true);
}

void TTelemetria2019::OutrosPagamentosRecebimentos()
{
    Simples(QStringLiteral("outros recebtos/pagtos"), QStringLiteral("outros recebtos/pagtos"),
            UTILIZACAO, true);
}

void TTelemetria2019::TabelaPrecos()
{
    const QString identificador = QStringLiteral("Dados referente a tabela de preco ano base");
    TEscritorJson p = ComData();
    p.ListaTextos(QStringLiteral("Campos"), CamposComPreco())
        .Texto(identificador, ATUAL_ANOBASE())
        .Texto(VER, VERSAO_PRODUTO);
    Gravar(identificador, p);
}

void TTelemetria2019::TotalGeralDeContribuintes()
{
    TEscritorJson p = ComData();
    p.Texto(QStringLiteral("Total geral de contribuintes"),
            Total(QStringLiteral("select count(ContribuinteId) as Total from contribuinte")))
        .Texto(VER, VERSAO_PRODUTO);
    Gravar(QStringLiteral("Total geral de contribuintes"), p, 1);
}

void TTelemetria2019::TransferenciaDeclaracao(const QString& tipo)
{
    TEscritorJson p = Payload();
    p.Texto(QStringLiteral("Data Transferencia"),
            AgoraLocal().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")))
        .Texto(QStringLiteral("Tipo de transferencia"), tipo)
        .Texto(VER, VERSAO_PRODUTO);
    Gravar(QStringLiteral("Transf itens da declaração"), p);
}

void TTelemetria2019::TribucacaoDasDeclaracoes(int completas, int simplificadas)
{
    TEscritorJson p = ComData();
    p.Texto(QStringLiteral("Completas"), QString::number(completas))
        .Texto(QStringLiteral("Simplificadas"), QString::number(simplificadas))
        .Texto(VER, VERSAO_PRODUTO);
    Gravar(QStringLiteral("Tributação das declarações"), p);
}

void TTelemetria2019::UnificacaoDeclaracao()
{
    Simples(QStringLiteral("Unificações"), QStringLiteral("Unificações"), UTILIZACAO, true);
}

void TTelemetria2019::UnificacaoDeDados()
{
    Simples(QStringLiteral("XLS unificado"), QStringLiteral("Unificação de dados"), UTILIZACAO,
            true);
}

void TTelemetria2019::UtilizacaoGraficos(const QString& identificador, const QString& tipo,
                                         const QString& anoBase)
{
    TEscritorJson p = Payload();
    p.Texto(QStringLiteral("Ano Base"), anoBase)
        .Texto(QStringLiteral("Tipo de gráfico"), tipo)
        .Texto(DT, Hoje())
        .Texto(VER, VERSAO_PRODUTO);
    Gravar(identificador, p);
}

void TTelemetria2019::UtilizacaoPesquisa()
{
    TEscritorJson p = Payload();
    p.Texto(QStringLiteral("Manual Ajuda"), ACESSO).Texto(DT, Hoje()).Texto(VER, VERSAO_PRODUTO);
    Gravar(QStringLiteral("Manual Ajuda"), p);
}

void TTelemetria2019::PDFReciboHonorario(const QString& quantidade)
{
    Simples(QStringLiteral("Honorários"), QStringLiteral("Recibos"), quantidade, true);
}

void TTelemetria2019::PendenciasCaixa(const QString& quantidade)
{
    Simples(QStringLiteral("pendências do Fiscor"), QStringLiteral("pendências do Fiscor"),
            quantidade, true);
}

void TTelemetria2019::Protocolos()
{
    Simples(QStringLiteral("Protocolo"), QStringLiteral("Protocolo"), ACESSO, false);
}

void TTelemetria2019::QuantidadeDeDeclaracoes(int quantidade)
{
    Simples(QStringLiteral("Quantidade de declarações"),
            QStringLiteral("Quantidade de declarações"), QString::number(quantidade), false);
}

void TTelemetria2019::QuantidadeDePendencias(int quantidade)
{
    Simples(QStringLiteral("Pendências do Fiscor"), QStringLiteral("Quantidade de Pendências"),
            QString::number(quantidade), false);
}

void TTelemetria2019::SalvarSimulacao(const QString& tipo)
{
    Simples(tipo, tipo, QStringLiteral("Utilizacao da rotina"), false);
}

void TTelemetria2019::Separacao(const QString& titularDependente)
{
    Simples(QStringLiteral("sim_separacao"), QStringLiteral("TitularDependente"),
            titularDependente, false);
}

void TTelemetria2019::SituacaoRFB()
{
    Simples(QStringLiteral("Situação RFB"), QStringLiteral("Situação RFB"), ACESSO, false);
}

bool TTelemetria2019::Registrar(const QString& evento, const TDadosEvento& dados)
{
    const auto& mapa = Mapa();
    const auto it = mapa.find(evento);
    if (it == mapa.end())
        return false;
    it->second(dados);
    return true;
}

QStringList TTelemetria2019::Eventos()
{
    QStringList r;
    for (const auto& [nome, operacao] : Mapa())
        r << nome;
    return r;
}

void TTelemetria2019::EnviaTelemetria(const std::atomic_bool& parar)
{
    TPerfilEnvioTelemetria perfil;
    perfil.Caminho = QStringLiteral("/webservices.net/Mop.Krv.Services/api/v1/telemetria");
    perfil.AgenteUsuario = QStringLiteral("Mozilla/3.0 (compatible; Indy Library)");
    perfil.ComClienteId = false;
    perfil.ComCodificacao = true;
    perfil.Segredo = [] {
        return LerSegredoConfigurado(ChaveSegredo(), QStringLiteral("Segredo"));
    };
    // Only this program's records: an object naming its event in "IdentificadorTelemetria".
    perfil.DoPerfil = [](const QString& json) {
        return QJsonDocument::fromJson(json.toUtf8())
            .object()
            .contains(QStringLiteral("IdentificadorTelemetria"));
    };
    TTelemetria::EnviaTelemetria(TExercicio::DoModelo(), parar, {}, perfil);
}
