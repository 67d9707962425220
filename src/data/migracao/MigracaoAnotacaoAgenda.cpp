// Migration of the legacy cash-analysis files and of the notes and agenda stores (TBaseDados
// steps). Rows go into the yearly database, which holds the registry during the start-up.

#include <data/TBaseDados.h>

#include "ConversoesMigracao.h"
#include "MigracaoXml.h"
#include <data/Tdm.h>
#include <data/ValorBanco.h>

#include <common/ModeloAno.h>
#include <platform/CaminhoArquivo.h>

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

using namespace migracao;

namespace {

// Turns a failed Resultado into a TErroMigracao, so that a conversion can stand inside a column
// list and still stop the row. How much is lost depends on the nearest catch: one row where an
// inner try surrounds the call, the rest of the file otherwise.
template <typename T>
T Exigir(const Resultado<T>& r)
{
    if (!r)
        throw TErroMigracao{r.Erro()};
    return r.Valor();
}

// A taxpayer's row as held in memory during the cash-analysis step. The CPF is kept just as the
// table has it, so it may still fail the 11-digit check there.
struct TContribuinteLinha
{
    qint64 FId = 0;
    QString FCpf;
};

// Reads the whole list before returning, so the caller inserts rows without a SELECT still open on
// the same connection. A failed query throws. MigrarAnaliseCaixaXml calls this outside its own try
// blocks, so that error passes on to its caller.
QList<TContribuinteLinha> Contribuintes(const QSqlDatabase& db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT ContribuinteId, Cpf FROM Contribuinte ORDER BY Cpf")))
        throw TErroMigracao{Tdm::MensagemErro(q.lastError(), db)};
    QList<TContribuinteLinha> r;
    while (q.next())
        r << TContribuinteLinha{q.value(0).toLongLong(), q.value(1).toString()};
    return r;
}

// The registry id of a taxpayer of the yearly database, by CPF or by id; 0 when not there.
qint64 Procurar(const QSqlDatabase& db, const QString& coluna, const QVariant& valor)
{
    QSqlQuery q(db);
    // The column name is joined into the text because a placeholder can stand for a value but not
    // for an identifier. Both callers pass a literal name; the value, which comes from the legacy
    // file, is bound.
    q.prepare(QStringLiteral("SELECT ContribuinteId FROM Contribuinte WHERE ") + coluna
              + QStringLiteral(" = ?"));
    q.addBindValue(valor);
    if (!q.exec())
        throw TErroMigracao{Tdm::MensagemErro(q.lastError(), db)};
    // Callers test for 0 to tell a missing taxpayer from a found one. If several rows matched, the
    // first one returned would be used.
    return q.next() ? q.value(0).toLongLong() : 0;
}

}  // namespace

// Goes through the taxpayers of the registry, not through the files: each one gets a row built
// from its own file, or a default row when it has no file or the file has no items. A file whose
// CPF is not in the registry is therefore not visited. Returns true only when no taxpayer failed;
// one failure among ten gives false, though the other nine rows stay stored.
bool TBaseDados::MigrarAnaliseCaixaXml()
{
    const QString rot = QStringLiteral("A???????????");
    // Cleared first because the closing log entry prints it. When several files fail, it holds the
    // text of the last failure that set it.
    FErroDescricao.clear();
    OnProgresso(QStringLiteral("Iniciando migração dos dados da análise de caixa"), 0, 0);
    Log(rot, QStringLiteral("Inicio da migração de dados do A???????????.xml"),
        DetalheDados(QStringLiteral("A???????????.xml")));
    // Set to false before any work, so that an exception leaving the method does not leave the
    // step marked as migrated.
    FXmlMigrado.at(kAnalise) = false;
    bool flag = true;
    QSqlDatabase db = Banco();
    const QList<TContribuinteLinha> linhas = Contribuintes(db);
    const int ic = NovaContagem(QStringLiteral("A???????????.xml"));

    // Stores one AnaliseCaixa row and counts it as migrated or ignored, so callers must not count
    // it again; failures that happen before this call are counted where they occur. The base year
    // is fixed at 2016 for file rows and default rows alike. The argument padrao affects only the
    // log, not the values.
    auto gravar = [&](qint64 id, const QList<TColuna>& valores, bool padrao) {
        QList<TColuna> colunas = {{QStringLiteral("ContribuinteId"), id},
                                  {QStringLiteral("AnoBase"), QStringLiteral("2016")}};
        colunas << valores;
        if (padrao) {
            Log(rot, QStringLiteral("Registrando informações padrões. Não foi localizado o "
                                    "arquivo xml para o contribuinte ") + QString::number(id));
            Log(rot, QStringLiteral("Comando de inclusão."),
                TextoInsert(QStringLiteral("AnaliseCaixa"), colunas));
        }
        // Inserir gives back the error text, and an empty text means that the row was stored.
        const QString erro = Inserir(db, QStringLiteral("AnaliseCaixa"), colunas);
        if (erro.isEmpty()) {
            ++FContagens[ic].FMigrados;
            Log(rot, QStringLiteral("Registro gravado com sucesso."));
            return true;
        }
        ++FContagens[ic].FIgnorados;
        Log(rot, QStringLiteral("Falha ao inserir registro."), erro);
        return false;
    };
    static const char* const kResultado[] = {"ResultSaldoCaixa", "ResultMediaMensal",
                                             "ResultValorOutros", "ResultValorPerdaCapital"};
    static const char* const kFlags[] = {
        "ResultDeclaracaoFechada", "ResultSaldoNegativo", "ParamConsiderarParametros",
        "ParamRendaVariavelPrejuizo", "ParamDescontoSimplificado", "ParamRendTribPJExigSusp",
        "ParamRendaVariavelPrejuizoCompensar", "ParamAtividadeRuralPrejuizo"};
    // The default row: six amounts at 0.0 and eight flags at 0. These are the same 14 columns that
    // a row read from a file fills, so a column added to one list belongs in the other too.
    QList<TColuna> padrao;
    for (const char* c : kResultado)
        padrao << TColuna{QString::fromLatin1(c), 0.0};
    padrao << TColuna{QStringLiteral("ResultValorOutrosPrejAtivRural"), 0.0}
           << TColuna{QStringLiteral("ResultValorOutrosTotal"), 0.0};
    for (const char* c : kFlags)
        padrao << TColuna{QString::fromLatin1(c), 0};

    // An empty registry is not a failure: the loop below does not run, flag stays true and the
    // step ends as migrated.
    if (linhas.isEmpty())
        Log(rot, QStringLiteral("O cadastro de contribuintes está vazio. Nenhum dado de analise "
                                "será migrado."));
    int i = 0;
    for (const TContribuinteLinha& c : linhas) {
        // Counted from 1 for the progress display: with three taxpayers it reports 1 of 3, 2 of 3
        // and 3 of 3.
        ++i;
        OnProgresso(QStringLiteral("Migrando os dados de analise do caixa do Contribuinte ")
                        + c.FCpf, i, int(linhas.size()));
        // Only a CPF of 11 digits names a file; any other text builds no path.
        if (!CpfDeOnzeDigitos(c.FCpf)) {
            Log(rot, QStringLiteral("CPF sem 11 dígitos; nenhum arquivo de análise procurado"),
                QString::number(c.FId) + QStringLiteral(">>") + c.FCpf);
            // The call to gravar must stay on the left of &&. With flag first, one earlier failure
            // would short-circuit the expression, and the later taxpayers who need a default row
            // would get none.
            flag = gravar(c.FId, padrao, true) && flag;
            continue;
        }
        const QString nome = QStringLiteral("A") + c.FCpf + QStringLiteral(".Xml");
        const QString caminho = Dados(nome);
        // A missing file is a normal case: the taxpayer gets the default row, and flag changes
        // only if that row cannot be stored.
        if (!QFileInfo(caminho).isFile()) {
            flag = gravar(c.FId, padrao, true) && flag;
            continue;
        }
        // The name is taken back from the path that Dados returned, so that the copy is checked
        // under the same name as the file opened below.
        const QString real = QFileInfo(caminho).fileName();
        QString hash;
        // Without a proven copy the file is not even opened. The taxpayer gets no row, not even a
        // default one, and the file is marked as kept; the loop then goes on with the next
        // taxpayer.
        if (ProvarCopia(rot, nome, Dados(), real, kAnalise, hash) != ECopia::Provada) {
            ++FContagens[ic].FIgnorados;
            FContagens[ic].FMantido = true;
            flag = false;
            continue;
        }
        // Stays false until gravar reports a stored row, so each failure path below, exceptions
        // included, ends with the file kept.
        bool ok = false;
        try {
            Log(rot, QStringLiteral("Abrindo o arquivo ") + nome, Nativo(caminho));
            TXmlLegado xml;
            xml.Carregar(caminho);
            const QList<pugi::xml_node> filhos = Filhos(xml.Raiz());
            Log(rot, QStringLiteral("Arquivo ") + nome + QStringLiteral(" aberto com sucesso"),
                Nativo(caminho) + QStringLiteral(">>") + QString::number(filhos.size()));
            // A file that opens but has no items is treated like a missing one: default row, and
            // once that is stored the file counts as dealt with.
            if (filhos.isEmpty()) {
                Log(rot, QStringLiteral("Arquivo ") + nome + QStringLiteral(" sem itens"),
                    Nativo(caminho));
                ok = gravar(c.FId, padrao, true);
            } else {
                const pugi::xml_node r = Filho(xml.Raiz(), "resultado");
                const pugi::xml_node p = Filho(xml.Raiz(), "parametros");
                // Two of the totals may be absent from a file. pugixml returns an empty handle for
                // a missing attribute, which tests as false, and the value becomes "0". An
                // attribute that is present but empty stays an empty text and goes to the strict
                // conversion as such.
                auto opcional = [&r](const char* nomeAtr) {
                    const pugi::xml_attribute a = r.attribute(nomeAtr);
                    return a ? QString::fromUtf8(a.value()) : QStringLiteral("0");
                };
                const QString total = opcional("valorOutrosTotal");
                const QString prejAtivRural = opcional("valorOutrosPrejAtivRural");
                QStringList lidos{c.FCpf, total, prejAtivRural};
                // Reads an attribute and also appends it to lidos, so the order of the calls below
                // is the order of the values in the log. It serves the flags saldoNegativo and
                // declaracaoFechada as well; nothing is converted yet.
                auto dinheiro = [&](const char* nomeAtr) {
                    const QString v = Atributo(r, nomeAtr);
                    lidos << v;
                    return v;
                };
                const QString saldoNegativo = dinheiro("saldoNegativo");
                const QString fechada = dinheiro("declaracaoFechada");
                const QString perda = dinheiro("valorPerdaCapital");
                const QString outros = dinheiro("valorOutros");
                const QString media = dinheiro("mediaMensal");
                const QString saldo = dinheiro("saldoCaixa");
                QStringList params;
                // The position in this list matters: params[0] is atividadeRuralPrejuizo and
                // params[5] is considerarParametros, and the column list below picks the flags by
                // these indexes. Reordering the names here would put flags in the wrong columns
                // without any error.
                for (const char* a : {"atividadeRuralPrejuizo", "rendaVariavelPrejuizoCompensar",
                                      "rendTribPJExigSusp", "descontoSimplificado",
                                      "rendaVariavelPrejuizo", "considerarParametros"})
                    params << Atributo(p, a);
                lidos << params;
                // Logged before the conversion, so that a value which then fails to convert can be
                // read in the log.
                Log(rot, QStringLiteral("Informacoes lidas."), lidos.join(QStringLiteral(">>")));
                QString erro;
                QList<TColuna> valores;
                // Conversion errors are caught here, apart from the outer catch, so that the
                // message says the data could not be registered rather than that the file could
                // not be read.
                try {
                    // An amount that cannot be converted throws instead of turning into zero. The
                    // assignment to valores is then not carried out, and no partial row reaches
                    // gravar.
                    auto num = [](const QString& v) {
                        return GravarValor(Exigir(NumeroVirgulaEstrito(v)));
                    };
                    valores = {{QStringLiteral("ResultSaldoCaixa"), num(saldo)},
                               {QStringLiteral("ResultMediaMensal"), num(media)},
                               {QStringLiteral("ResultValorOutros"), num(outros)},
                               {QStringLiteral("ResultValorPerdaCapital"), num(perda)},
                               {QStringLiteral("ResultDeclaracaoFechada"), FlagSN(fechada)},
                               {QStringLiteral("ResultSaldoNegativo"), FlagSN(saldoNegativo)},
                               {QStringLiteral("ResultValorOutrosPrejAtivRural"),
                                num(prejAtivRural)},
                               {QStringLiteral("ResultValorOutrosTotal"), num(total)},
                               {QStringLiteral("ParamConsiderarParametros"), FlagSN(params[5])},
                               {QStringLiteral("ParamRendaVariavelPrejuizo"), FlagSN(params[4])},
                               {QStringLiteral("ParamDescontoSimplificado"), FlagSN(params[3])},
                               {QStringLiteral("ParamRendTribPJExigSusp"), FlagSN(params[2])},
                               {QStringLiteral("ParamRendaVariavelPrejuizoCompensar"),
                                FlagSN(params[1])},
                               {QStringLiteral("ParamAtividadeRuralPrejuizo"), FlagSN(params[0])}};
                } catch (const TErroMigracao& e) {
                    erro = e.FMensagem;
                }
                if (erro.isEmpty()) {
                    // A failed insert is already counted inside gravar, so only the description is
                    // set here. The conversion failure in the other branch never reached gravar
                    // and adds its own count.
                    ok = gravar(c.FId, valores, false);
                    if (!ok)
                        FErroDescricao = QStringLiteral("Falha ao registrar informações da "
                                                        "analise caixa. Erro ");
                } else {
                    FErroDescricao = QStringLiteral("Falha ao registrar informações da analise "
                                                    "caixa. Erro ") + erro;
                    Log(rot, QStringLiteral("Falha ao inserir registro."), erro);
                    ++FContagens[ic].FIgnorados;
                }
            }
        } catch (const TErroMigracao& e) {
            // Reached when the file cannot be loaded or its contents cannot be read. It counts one
            // ignored row, as the file stands for one taxpayer, and the loop continues with the
            // next.
            FErroDescricao = QStringLiteral("Falha ao ler o arquivo ") + nome
                             + QStringLiteral(". Erro ") + e.FMensagem;
            Log(rot, QStringLiteral("Falha ao ler o arquivo ") + nome, e.FMensagem);
            ++FContagens[ic].FIgnorados;
        }
        Log(rot, QStringLiteral("Arquivo ") + nome + QStringLiteral(" fechado"));
        if (ok) {
            // The original is handed over for deletion only once its row is stored.
            ApagarDepois(caminho, rot, nome);
            OnProgresso(QStringLiteral("Arquivo migrado com sucesso."), 1, 1);
        } else {
            FContagens[ic].FMantido = true;
            flag = false;
        }
    }
    if (flag)
        Log(rot, QStringLiteral("Migração do arquivo A???????????.xml realizada com sucesso"));
    else
        Log(rot, QStringLiteral("Migração do arquivo A???????????.xml falhou - Passo : 40"),
            FErroDescricao);
    FXmlMigrado.at(kAnalise) = flag;
    return flag;
}

// Migrates the notes, matching each to a taxpayer by CPF. The result true means that the step ran,
// not that each note was stored: refused notes show in the counts and in the file being kept. Only
// a copy that cannot be proven gives false.
bool TBaseDados::MigrarAnotacaoXml()
{
    const QString rot = QStringLiteral("Anotação");
    const QString det = DetalheDados(QStringLiteral("anotacao.xml"));
    const QString arquivo = Dados(QStringLiteral("Anotacao.xml"));
    bool resultado = false;
    FErroDescricao.clear();
    OnProgresso(QStringLiteral("Iniciando migração dos anotações"), 0, 0);
    Log(rot, QStringLiteral("Inicio da migração de dados do anotacao.xml"), det);
    FXmlMigrado.at(kAnotacao) = false;
    // With no file the method returns before NovaContagem, so the step adds no count, and
    // FXmlMigrado keeps the false set above.
    if (!QFileInfo(arquivo).isFile()) {
        Log(rot, QStringLiteral("Arquivo anotacao.xml não encontrado; nada a migrar"), det);
        return true;
    }
    const int ic = NovaContagem(QStringLiteral("Anotacao.xml"));
    QString hash;
    if (ProvarCopia(rot, QStringLiteral("anotacao.xml"), Dados(), QFileInfo(arquivo).fileName(),
                    kAnotacao, hash) != ECopia::Provada) {
        FContagens[ic].FMantido = true;
        Log(rot, QStringLiteral("Migração do arquivo Anotação Xml falhou"), FErroDescricao);
        return false;
    }
    QSqlDatabase db = Banco();
    // Declared outside the try because the catch and the closing steps need it. It stays 0 when
    // the error comes before the items are listed.
    qsizetype total = 0;
    // Becomes true only after the loop has gone through all the items. The ignored count cannot
    // replace it: a file that fails to load has 0 items and 0 ignored, and would otherwise look
    // fully migrated.
    bool lido = false;
    try {
        Log(rot, QStringLiteral("Abrindo o arquivo anotacao.xml"), det);
        TXmlLegado xml;
        xml.Carregar(arquivo);
        const QList<pugi::xml_node> itens = Filhos(Filho(xml.Raiz(), "Anotacoes"));
        total = itens.size();
        Log(rot, QStringLiteral("Arquivo anotacao.xml aberto com sucesso"),
            det + QStringLiteral(">>") + QString::number(total));
        if (itens.isEmpty())
            Log(QStringLiteral("Migração"), QStringLiteral("Arquivo anotacao.xml sem itens"), det);
        else
            Log(rot, QStringLiteral("Inicio da migração das anotações"),
                QStringLiteral("Total de Registros: ") + QString::number(total));
        for (const pugi::xml_node& n : itens) {
            OnProgresso(QStringLiteral("Migrando as anotações"), 0, 0);
            const QString anotacao = Atributo(n, "anotacao");
            const QString cpf = Atributo(n, "contribuinte");
            // A note without a CPF has no row to belong to. Its text goes to the log, and counting
            // it as ignored is what keeps the file from being deleted.
            if (cpf.isEmpty()) {
                Log(rot, QStringLiteral("Anotacao sem contribuinte relacionado."), anotacao);
                ++FContagens[ic].FIgnorados;
                continue;
            }
            // The CPF is passed as the file has it, with no trimming or digit check here. A
            // failing query throws past this loop and ends the reading of the file, unlike a CPF
            // that is merely not found.
            const qint64 id = Procurar(db, QStringLiteral("Cpf"), cpf);
            if (id == 0) {
                Log(rot, QStringLiteral("Contribuinte não encontrado."),
                    cpf + QStringLiteral(">>") + anotacao + QStringLiteral(">>"));
                ++FContagens[ic].FIgnorados;
                continue;
            }
            const QList<TColuna> colunas = {{QStringLiteral("ContribuinteId"), id},
                                            {QStringLiteral("Anotacao"), anotacao}};
            Log(rot, QStringLiteral("Comando de inclusão da anotação."),
                TextoInsert(QStringLiteral("Anotacao"), colunas));
            // One note per taxpayer: a second note for the same CPF is refused and reported.
            const QString erro = Inserir(db, QStringLiteral("Anotacao"), colunas);
            if (erro.isEmpty()) {
                ++FContagens[ic].FMigrados;
                Log(rot, QStringLiteral("Comando executado com sucesso."));
            } else {
                ++FContagens[ic].FIgnorados;
                Log(rot, QStringLiteral("Comando executado com falha."),
                    cpf + QStringLiteral(">>") + erro);
            }
        }
        lido = true;
    } catch (const TErroMigracao& e) {
        Log(rot, QStringLiteral("Falha ao abrir o arquivo anotacao.xml"),
            det + QStringLiteral(">>") + e.FMensagem);
        // Counts the items never reached as ignored too. With 10 items, 4 stored and 1 ignored
        // before the error, it takes the larger of 1 and 10 - 4 = 6, so the counts add up to 10
        // again.
        FContagens[ic].FIgnorados = qMax(FContagens[ic].FIgnorados,
                                         int(total) - FContagens[ic].FMigrados);
    }
    Log(rot, QStringLiteral("Arquivo anotacao.xml fechado"));
    // Both conditions are needed: the file was read to its end and nothing was ignored. One
    // refused note keeps the whole file, including the notes already stored. A file without items
    // meets both and is handed over for deletion.
    if (lido && FContagens[ic].FIgnorados == 0) {
        ApagarDepois(arquivo, rot, QStringLiteral("Anotacao.xml"));
        OnProgresso(QStringLiteral("Arquivo migrado com sucesso."), int(total), int(total));
    } else {
        FContagens[ic].FMantido = true;
    }
    resultado = true;
    Log(rot, QStringLiteral("Migração do arquivo Anotacao.Xml realizada com sucesso"));
    FXmlMigrado.at(kAnotacao) = resultado;
    return resultado;
}

// Follows the same course as the notes step, with the same meaning of the result, but finds the
// taxpayer by registry id instead of CPF. It also catches errors item by item, so a bad
// appointment does not stop those after it.
bool TBaseDados::MigrarAgendaXml()
{
    const QString rot = QStringLiteral("Agenda");
    const QString det = DetalheDados(QStringLiteral("Agenda.xml"));
    const QString arquivo = Dados(QStringLiteral("Agenda.xml"));
    FErroDescricao.clear();
    OnProgresso(QStringLiteral("Iniciando migração dos compromissos"), 0, 0);
    Log(rot, QStringLiteral("Inicio da migração de dados do agenda.xml"), det);
    FXmlMigrado.at(kAgenda) = false;
    if (!QFileInfo(arquivo).isFile()) {
        Log(rot, QStringLiteral("Arquivo agenda.xml não encontrado; nada a migrar"), det);
        return true;
    }
    const int ic = NovaContagem(QStringLiteral("Agenda.xml"));
    QString hash;
    // The counterpart of the check in the notes step: no appointment is read before the copy is
    // proven, and this is the one path that returns false.
    if (ProvarCopia(rot, QStringLiteral("Agenda.xml"), Dados(), QFileInfo(arquivo).fileName(),
                    kAgenda, hash) != ECopia::Provada) {
        FContagens[ic].FMantido = true;
        Log(rot, QStringLiteral("Migração do arquivo agenda.Xml falhou"), FErroDescricao);
        return false;
    }
    QSqlDatabase db = Banco();
    qsizetype total = 0;
    bool lido = false;
    try {
        Log(rot, QStringLiteral("Abrindo o arquivo Agenda.xml"), det);
        TXmlLegado xml;
        xml.Carregar(arquivo);
        const QList<pugi::xml_node> itens = Filhos(Filho(xml.Raiz(), "Compromissos"));
        total = itens.size();
        Log(rot, QStringLiteral("Arquivo Agenda.xml aberto com sucesso"),
            det + QStringLiteral(">>") + QString::number(total));
        if (itens.isEmpty())
            Log(rot, QStringLiteral("Arquivo agenda.xml sem itens"),
                DetalheDados(QStringLiteral("agenda.xml")));
        else
            Log(rot, QStringLiteral("Inicio da migração dos compromissos"),
                QStringLiteral("Total de Registros: ") + QString::number(total));
        for (const pugi::xml_node& a : itens) {
            OnProgresso(QStringLiteral("Migrando os compromissos"), 0, 0);
            const QString observacoes = Atributo(a, "observacoes");
            const QString resptelefone = Atributo(a, "resptelefone");
            const QString respnome = Atributo(a, "respnome");
            const QString contribid = Atributo(a, "contribid");
            Atributo(a, "contribnome");
            const QString inicio = Atributo(a, "horarioinicio");
            const QString termino = Atributo(a, "horariotermino");
            const QString data = Atributo(a, "data");
            const QString id = Atributo(a, "id");
            QString reg;
            // Builds the text that identifies the appointment in the log. Each value is followed
            // by the separator, the last one too, so the error text can be appended directly
            // further down.
            for (const QString& x : {contribid, id, data, inicio, termino, observacoes})
                reg += x + QStringLiteral(">>");
            if (contribid.isEmpty()) {
                Log(rot, QStringLiteral("Compromisso sem contribuinte relacionado."), reg);
                ++FContagens[ic].FIgnorados;
                continue;
            }
            QString erro;
            // Holds the lookup, the conversions and the insert, so a bad id, date or time costs
            // one appointment. The attributes are read before it, and an error thrown there would
            // end the whole file.
            try {
                // The id must convert to an integer before the lookup; a text that does not is
                // reported as a failed item, not as a taxpayer not found.
                const qint64 numero = Exigir(InteiroEstrito(contribid));
                const qint64 contribuinte = Procurar(db, QStringLiteral("ContribuinteId"), numero);
                if (contribuinte == 0) {
                    Log(rot, QStringLiteral("Contribuinte não encontrado."), reg);
                    ++FContagens[ic].FIgnorados;
                    continue;
                }
                // Start and end are both built from the single attribute data, so an appointment
                // begins and ends on the same date. If either conversion throws, the insert is
                // neither logged nor attempted.
                const QList<TColuna> colunas = {
                    {QStringLiteral("DataInicio"), Exigir(DataHoraIsoDeAmd(data, inicio))},
                    {QStringLiteral("DataTermino"), Exigir(DataHoraIsoDeAmd(data, termino))},
                    {QStringLiteral("ContribuinteId"), contribuinte},
                    {QStringLiteral("ResponsavelNome"), respnome},
                    {QStringLiteral("ResponsavelTelefone"), resptelefone},
                    {QStringLiteral("Observacoes"), observacoes}};
                Log(rot, QStringLiteral("Comando de inclusão do compromisso."),
                    TextoInsert(QStringLiteral("Agenda"), colunas));
                erro = Inserir(db, QStringLiteral("Agenda"), colunas);
            } catch (const TErroMigracao& e) {
                erro = e.FMensagem;
            }
            if (erro.isEmpty()) {
                ++FContagens[ic].FMigrados;
                Log(rot, QStringLiteral("Comando executado com sucesso."));
            } else {
                ++FContagens[ic].FIgnorados;
                Log(rot, QStringLiteral("Comando executado com falha."), reg + erro);
            }
        }
        lido = true;
    } catch (const TErroMigracao& e) {
        Log(rot, QStringLiteral("Falha ao abrir o arquivo agenda.xml"),
            DetalheDados(QStringLiteral("agenda.xml")) + QStringLiteral(">>") + e.FMensagem);
        // Same rule as for the notes: with 8 items, 5 stored and none ignored before the error,
        // the 3 that remain are counted as ignored.
        FContagens[ic].FIgnorados = qMax(FContagens[ic].FIgnorados,
                                         int(total) - FContagens[ic].FMigrados);
    }
    Log(rot, QStringLiteral("Arquivo agenda.xml fechado"));
    // An appointment that was refused for any reason keeps the file, even though the others are
    // already in the table.
    if (lido && FContagens[ic].FIgnorados == 0) {
        ApagarDepois(arquivo, rot, QStringLiteral("agenda.xml"));
        OnProgresso(QStringLiteral("Arquivo migrado com sucesso."), int(total), int(total));
    } else {
        FContagens[ic].FMantido = true;
    }
    Log(rot, QStringLiteral("Migração do arquivo agenda.Xml realizada com sucesso"));
    // Also reached when appointments were ignored or the reading broke off; FMantido and the
    // counts carry that outcome, not this mark.
    FXmlMigrado.at(kAgenda) = true;
    return true;
}
