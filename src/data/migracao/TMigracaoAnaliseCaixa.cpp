// The migration of the taxpayers' legacy cash-analysis files (A<cpf>.xml) into AnaliseCaixa.

#include "TMigracaoAnaliseCaixa.h"

#include "ConversoesMigracao.h"
#include "MigracaoXml.h"

#include <common/Documentos.h>
#include <data/Tdm.h>
#include <data/ValorBanco.h>

#include <common/Log.h>
#include <common/ModeloAno.h>
#include <common/Valor.h>
#include <platform/CaminhoArquivo.h>

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

using namespace migracao;

// Gives each taxpayer at most one AnaliseCaixa row, filled from the A<cpf>.xml file when there is
// one and with zeros when there is no file, the file has no elements or the CPF cannot name a
// file. A file is read only after its copy is proved, and its values are all converted before the
// insert, so a bad value leaves no partial row. The inserts go through one local function that
// also keeps the tally, which is shared by all the files. A failure for one taxpayer does not stop
// the others, but it makes the final result false.
bool TMigracaoAnaliseCaixa::Migrar()
{
    const QString rot = QStringLiteral("A???????????");
    Iniciar(rot, kAnalise, QStringLiteral("Iniciando migração dos dados da análise de caixa"),
            QStringLiteral("Inicio da migração de dados do A???????????.xml"),
            DetalheDados(QStringLiteral("A???????????.xml")));
    // Starts true and can only turn false, so a single failure is still visible after the last
    // taxpayer.
    bool flag = true;
    QSqlDatabase db = Banco();
    const QList<TContribuinteLinha> linhas = Contribuintes(db);
    const int ic = NovaContagem(QStringLiteral("A???????????.xml"));

    // Puts the taxpayer and base year in front of the given columns, inserts the row and updates
    // the tally, so callers must not count the same outcome again. `padrao` changes only what is
    // logged, not what is written.
    auto gravar = [&](qint64 id, const QList<TColuna>& valores, bool padrao) {
        QList<TColuna> colunas = {{QStringLiteral("ContribuinteId"), id},
                                  {QStringLiteral("AnoBase"), QStringLiteral("2016")}};
        colunas << valores;
        if (padrao) {
            Log(rot, QStringLiteral("Registrando informações padrões. Não foi localizado o "
                                    "arquivo xml para o contribuinte ")
                         + QString::number(id));
            Log(rot, QStringLiteral("Comando de inclusão."),
                TextoInsert(QStringLiteral("AnaliseCaixa"), colunas));
        }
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
    static const char* const RESULTADO[] = {"ResultSaldoCaixa", "ResultMediaMensal",
                                            "ResultValorOutros", "ResultValorPerdaCapital"};
    static const char* const FLAGS[] = {"ResultDeclaracaoFechada",
                                        "ResultSaldoNegativo",
                                        "ParamConsiderarParametros",
                                        "ParamRendaVariavelPrejuizo",
                                        "ParamDescontoSimplificado",
                                        "ParamRendTribPJExigSusp",
                                        "ParamRendaVariavelPrejuizoCompensar",
                                        "ParamAtividadeRuralPrejuizo"};
    // The default row names the same 14 columns as the row built from a file: 4 results, 2 further
    // totals and 8 flags. A column added to one list has to be added to the other, or the two
    // kinds of row will differ.
    QList<TColuna> padrao;
    for (const char* c : RESULTADO)
        padrao << TColuna{QString::fromLatin1(c), 0.0};
    padrao << TColuna{QStringLiteral("ResultValorOutrosPrejAtivRural"), 0.0}
           << TColuna{QStringLiteral("ResultValorOutrosTotal"), 0.0};
    for (const char* c : FLAGS)
        padrao << TColuna{QString::fromLatin1(c), 0};

    // With no taxpayers the loop below does not run, `flag` stays true and the migration ends as
    // successful.
    if (linhas.isEmpty())
        Log(rot, QStringLiteral("O cadastro de contribuintes está vazio. Nenhum dado de analise "
                                "será migrado."));
    int i = 0;
    for (const TContribuinteLinha& c : linhas) {
        ++i;
        OnProgresso(QStringLiteral("Migrando os dados de analise do caixa do Contribuinte ")
                        + c.FCpf,
                    i, int(linhas.size()));
        // Only a CPF of 11 digits names a file; any other text builds no path.
        if (!CpfDeOnzeDigitos(c.FCpf)) {
            Log(rot, QStringLiteral("CPF sem 11 dígitos; nenhum arquivo de análise procurado"),
                QString::number(c.FId) + QStringLiteral(">>") + c.FCpf);
            // The call stands to the left of && on purpose: written the other way round, one
            // earlier failure would short-circuit the expression and the remaining taxpayers would
            // get no default row.
            flag = gravar(c.FId, padrao, true) && flag;
            continue;
        }
        const QString nome = QStringLiteral("A") + c.FCpf + QStringLiteral(".Xml");
        const QString caminho = Dados(nome);
        if (!QFileInfo(caminho).isFile()) {
            // A taxpayer without a file is a normal case and gets the default row; the result
            // turns false only if that insert fails.
            flag = gravar(c.FId, padrao, true) && flag;
            continue;
        }
        const QString real = QFileInfo(caminho).fileName();
        QString hash;
        // Without a proved copy the file is not even opened. The taxpayer gets no row, not even
        // the default one, because zeros would stand in for data that still exists in the file.
        if (ProvarCopia(rot, nome, Dados(), real, kAnalise, hash) != ECopia::Provada) {
            ++FContagens[ic].FIgnorados;
            FContagens[ic].FMantido = true;
            flag = false;
            continue;
        }
        // Tells whether this taxpayer's row was written. It stays false on every error path below,
        // and the end of the loop body relies on that to keep the file.
        bool ok = false;
        try {
            Log(rot, QStringLiteral("Abrindo o arquivo ") + nome, Nativo(caminho));
            TXmlLegado xml;
            xml.Carregar(caminho);
            const QList<pugi::xml_node> filhos = Filhos(xml.Raiz());
            Log(rot, QStringLiteral("Arquivo ") + nome + QStringLiteral(" aberto com sucesso"),
                Nativo(caminho) + QStringLiteral(">>") + QString::number(filhos.size()));
            if (filhos.isEmpty()) {
                Log(rot, QStringLiteral("Arquivo ") + nome + QStringLiteral(" sem itens"),
                    Nativo(caminho));
                // A root without child elements is treated like a missing file. If the default row
                // goes in, the empty file is deleted as well.
                ok = gravar(c.FId, padrao, true);
            } else {
                const pugi::xml_node r = Filho(xml.Raiz(), "resultado");
                const pugi::xml_node p = Filho(xml.Raiz(), "parametros");
                // An absent attribute reads as "0", which then converts to zero like any other
                // number. It differs from an attribute that is present but empty, whose empty text
                // is passed on as it is.
                auto opcional = [&r](const char* nomeAtr) {
                    const pugi::xml_attribute a = r.attribute(nomeAtr);
                    return a ? QString::fromUtf8(a.value()) : QStringLiteral("0");
                };
                const QString total = opcional("valorOutrosTotal");
                const QString prejAtivRural = opcional("valorOutrosPrejAtivRural");
                // The two optional values are put in by hand because `opcional`, unlike `dinheiro`
                // below, does not record what it reads.
                QStringList lidos{c.FCpf, total, prejAtivRural};
                // Reads an attribute of the result element and notes it for the log line. It
                // returns the raw text, so it also serves the two yes/no attributes, which are
                // converted later.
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
                // The order of these names is a contract with the params[0] to params[5] indices
                // used below: atividadeRuralPrejuizo is 0 and considerarParametros is 5. Moving a
                // name here without changing its index would put a flag in the wrong column.
                for (const char* a : {"atividadeRuralPrejuizo", "rendaVariavelPrejuizoCompensar",
                                      "rendTribPJExigSusp", "descontoSimplificado",
                                      "rendaVariavelPrejuizo", "considerarParametros"})
                    params << Atributo(p, a);
                lidos << params;
                // Logged before any conversion, so the raw texts are on record even when one of
                // them is then rejected.
                Log(rot, QStringLiteral("Informacoes lidas."), lidos.join(QStringLiteral(">>")));
                QString erro;
                QList<TColuna> valores;
                try {
                    auto num = [](const QString& v) {
                        return GravarValor(Exigir(NumeroVirgulaEstrito(v)));
                    };
                    // The assignment happens only after every element has been converted. If the
                    // third number is bad, `valores` stays empty and the error text takes the
                    // other branch.
                    valores = {
                        {QStringLiteral("ResultSaldoCaixa"), num(saldo)},
                        {QStringLiteral("ResultMediaMensal"), num(media)},
                        {QStringLiteral("ResultValorOutros"), num(outros)},
                        {QStringLiteral("ResultValorPerdaCapital"), num(perda)},
                        {QStringLiteral("ResultDeclaracaoFechada"), FlagSN(fechada)},
                        {QStringLiteral("ResultSaldoNegativo"), FlagSN(saldoNegativo)},
                        {QStringLiteral("ResultValorOutrosPrejAtivRural"), num(prejAtivRural)},
                        {QStringLiteral("ResultValorOutrosTotal"), num(total)},
                        {QStringLiteral("ParamConsiderarParametros"), FlagSN(params[5])},
                        {QStringLiteral("ParamRendaVariavelPrejuizo"), FlagSN(params[4])},
                        {QStringLiteral("ParamDescontoSimplificado"), FlagSN(params[3])},
                        {QStringLiteral("ParamRendTribPJExigSusp"), FlagSN(params[2])},
                        {QStringLiteral("ParamRendaVariavelPrejuizoCompensar"), FlagSN(params[1])},
                        {QStringLiteral("ParamAtividadeRuralPrejuizo"), FlagSN(params[0])}};
                } catch (const TErroMigracao& e) {
                    erro = e.FMensagem;
                }
                if (erro.isEmpty()) {
                    // A refused insert has already been counted inside `gravar`, so this branch
                    // sets only the error text; the conversion failure below never reached
                    // `gravar` and must count itself.
                    ok = gravar(c.FId, valores, false);
                    if (!ok)
                        FErroDescricao = QStringLiteral("Falha ao registrar informações da "
                                                        "analise caixa. Erro ");
                } else {
                    FErroDescricao = QStringLiteral("Falha ao registrar informações da analise "
                                                    "caixa. Erro ")
                                     + erro;
                    Log(rot, QStringLiteral("Falha ao inserir registro."), erro);
                    ++FContagens[ic].FIgnorados;
                }
            }
        } catch (const TErroMigracao& e) {
            FErroDescricao = QStringLiteral("Falha ao ler o arquivo ") + nome
                             + QStringLiteral(". Erro ") + e.FMensagem;
            Log(rot, QStringLiteral("Falha ao ler o arquivo ") + nome, e.FMensagem);
            ++FContagens[ic].FIgnorados;
        }
        Log(rot, QStringLiteral("Arquivo ") + nome + QStringLiteral(" fechado"));
        // The file goes only when its own row is in. Otherwise the shared tally is marked as kept,
        // even if the files of other taxpayers were migrated and removed.
        if (ok) {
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
    // The slot and the return value carry the same result, so one failed taxpayer leaves the store
    // marked as not migrated, although the rows of the others were inserted.
    FXmlMigrado.at(kAnalise) = flag;
    return flag;
}
