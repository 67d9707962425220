// A simulation in table Simulacao of the yearly database: file names, saving, reading, deleting.
#include "TSimulacaoAnaliseCaixa.h"

#include <common/Documentos.h>
#include <common/Log.h>
#include <common/ModeloAno.h>
#include <data/TTransacao.h>
#include <registry/BancoRegistro.h>

#include <QDateTime>
#include <QSqlQuery>

namespace simulacao {

namespace {

// Keeps simulations as rows found by file name, opening the yearly database through FExercicio for
// each operation. ProximoArquivo proposes a name with no row yet; Salvar takes the name from
// FParametrosSimulacao, has RetornarXml build the document and then updates or inserts the row.
// Ler goes the other way, fetching the text by the same name and handing it to LerXml. Salvar
// looks the taxpayer up again instead of relying on FIdContribuinte, so a registration made after
// opening is noticed.
const QString ORIGEM = QStringLiteral("uTSimulacaoAnaliseCaixa");

// Pads with zeros to four digits and never cuts: 42 gives "0042", 12345 stays "12345".
QString NomeArquivo(const QString& cpf, qint64 n)
{
    const QString numero =
        n < 10000 ? QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')) : QString::number(n);
    return QStringLiteral("S") + cpf + numero + QStringLiteral(".xml");
}

}   // namespace

// Only proposes a name; it counts as taken once a row holding it is stored.
Resultado<QString> TSimulacaoAnaliseCaixa::ProximoArquivo() const
{
    using R = Resultado<QString>;
    const QString& cpf = FParametrosSimulacao.FCPF;
    if (!CpfDeOnzeDigitos(cpf))
        return R::Falha(QStringLiteral("CPF inválido: ") + cpf);
    const auto banco = FExercicio.AbrirBanco();
    if (!banco)
        return R::Falha(banco.Erro());
    qint64 n = 1;
    if (!FIdContribuinte.isEmpty()) {
        auto q = registro::Executar(
            banco.Valor(),
            QStringLiteral("SELECT MAX(SimulacaoId) FROM Simulacao WHERE ContribuinteId = ?"),
            {FIdContribuinte.toLongLong()});
        if (!q)
            return R::Falha(q.Erro());
        // MAX over no rows still returns one row, holding NULL, so both tests are needed to keep n
        // at 1 for a first simulation.
        if (q.Valor().next() && !q.Valor().value(0).isNull())
            n = q.Valor().value(0).toLongLong() + 1;
    }
    // Row ids and the numbers inside names are separate sequences, so the candidate must be
    // checked: with a highest id of 12 the search starts at 0013 and moves to 0014 if that name is
    // stored.
    for (;; ++n) {
        const QString nome = NomeArquivo(cpf, n);
        auto q = registro::Executar(
            banco.Valor(), QStringLiteral("SELECT 1 FROM Simulacao WHERE Arquivo = ? LIMIT 1"),
            {nome});
        if (!q)
            return R::Falha(q.Erro());
        if (!q.Valor().next())
            return nome;
    }
}

ResultadoSimples TSimulacaoAnaliseCaixa::Salvar()
{
    // Failures that go through here are logged; the refusal of an unregistered taxpayer returns
    // directly and leaves no log entry.
    const auto falhar = [](const QString& erro) {
        RegistrarLog(ORIGEM, QStringLiteral("Salvar"), erro);
        return ResultadoSimples::Falha(erro);
    };
    const QString& cpf = FParametrosSimulacao.FCPF;
    if (!CpfDeOnzeDigitos(cpf))
        return ResultadoSimples::Falha(NAO_CADASTRADO);
    TContribuinte registroAtual(FExercicio);
    const Resultado<QString> id = registroAtual.PesquisarCpf(cpf);
    if (!id)
        return falhar(id.Erro());
    if (id.Valor().isEmpty())
        return ResultadoSimples::Falha(NAO_CADASTRADO);
    const QString arquivo = FParametrosSimulacao.FArquivo.trimmed();
    if (arquivo.isEmpty())
        return falhar(QStringLiteral("A simulação não tem nome de arquivo."));
    // Must come before the date is read below, because building the document also stamps the
    // parameters.
    const QString xml = RetornarXml();
    if (xml.isEmpty())
        return falhar(QStringLiteral(
            "Não foi possível gerar a simulação: há um texto com caracteres que não podem ser "
            "gravados."));
    // Turns the stamped date and time into the year-first form that datetime() accepts in the SQL,
    // so the row and its document carry the same moment.
    const QDateTime quando = QDateTime::fromString(FParametrosSimulacao.FDataGeracaoArq + u' '
                                                       + FParametrosSimulacao.FHoraGeracaoArq,
                                                   QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    const QString geracao = quando.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const int tipo = FParametrosSimulacao.FTipoCompleta ? 1 : 0;
    // The column takes a whole number: 2.50 becomes 250 cents, and the integer division leaves 2.
    const qint64 dependentes =
        FParametrosSimulacao.FQtdDepInfManualmente.EmCentavos(Arredonda::MeioParaCima) / 100;

    const auto banco = FExercicio.AbrirBanco();
    if (!banco)
        return falhar(banco.Erro());
    TTransacao t(banco.Valor());
    if (!t.Inicio())
        return falhar(t.Inicio().Erro());
    auto existe = registro::Executar(
        banco.Valor(), QStringLiteral("SELECT SimulacaoId FROM Simulacao WHERE Arquivo = ?"),
        {arquivo});
    if (!existe)
        return falhar(existe.Erro());
    const bool achou = existe.Valor().next();
    // Closes the SELECT before the same connection writes; the result of next() had to be kept
    // first, since finish() gives up the row.
    existe.Valor().finish();
    // An update leaves ContribuinteId, AnoBase and Arquivo as first inserted.
    const auto gravado =
        achou ? registro::Executar(
            banco.Valor(),
            QStringLiteral("UPDATE Simulacao SET Descricao = ?, "
                           "TipoCompleta = ?, "
                           "QtdeDependentesInformadoManualmente = ?, "
                           "XmlSimulacao = ?, DataGeracao = datetime(?) "
                           "WHERE Arquivo = ?"),
            {FParametrosSimulacao.FDescricao, tipo, dependentes, xml, geracao, arquivo})
              : registro::Executar(
                  banco.Valor(),
                  QStringLiteral("INSERT INTO Simulacao (ContribuinteId, AnoBase, Descricao, "
                                 "Arquivo, TipoCompleta, QtdeDependentesInformadoManualmente, "
                                 "XmlSimulacao, DataGeracao) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, datetime(?))"),
                  {id.Valor().toLongLong(), FExercicio.AnoBase(), FParametrosSimulacao.FDescricao,
                   arquivo, tipo, dependentes, xml, geracao});
    if (!gravado)
        return falhar(gravado.Erro());
    const ResultadoSimples c = t.Confirmar();
    if (!c)
        return falhar(c.Erro());
    // Set only after the commit, so a failed save leaves the id as it was.
    FIdContribuinte = id.Valor();
    return {};
}

// FArquivo must be set beforehand. The messages start in lower case because they serve as the
// cause at the end of a longer sentence.
ResultadoSimples TSimulacaoAnaliseCaixa::Ler()
{
    const auto banco = FExercicio.AbrirBanco();
    if (!banco)
        return ResultadoSimples::Falha(banco.Erro());
    auto q = registro::Executar(
        banco.Valor(), QStringLiteral("SELECT XmlSimulacao FROM Simulacao WHERE Arquivo = ?"),
        {FParametrosSimulacao.FArquivo});
    if (!q)
        return ResultadoSimples::Falha(q.Erro());
    if (!q.Valor().next())
        return ResultadoSimples::Falha(QStringLiteral("a simulação não está gravada."));
    const QVariant v = q.Valor().value(0);
    // Migrated rows hold the document as UTF-8 bytes; rows saved here hold it as text.
    const QByteArray bytes =
        (v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8()).trimmed();
    if (bytes.isEmpty())
        return ResultadoSimples::Falha(QStringLiteral("o documento está vazio."));
    return LerXml(bytes);
}

ResultadoSimples TSimulacaoAnaliseCaixa::Excluir(const TExercicio& exercicio,
                                                 const QString& arquivo)
{
    const auto feito = registro::ExecutarEmTransacao(
        exercicio.AbrirBanco(), QStringLiteral("DELETE FROM Simulacao WHERE Arquivo = ?"),
        {arquivo.trimmed()});
    if (!feito) {
        RegistrarLog(ORIGEM, QStringLiteral("Excluir"), feito.Erro());
        return ResultadoSimples::Falha(feito.Erro());
    }
    return {};
}

}   // namespace simulacao
