// The transfer of the previous year's values into the current declarations.

#include "TTransferenciaValores.h"

#include <common/Conversoes.h>
#include <common/IProgresso.h>
#include <common/Log.h>
#include <common/Relogio.h>
#include <common/RotinasProcesso.h>
#include <common/RotinasTexto.h>
#include <common/Valor.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <platform/CaminhoArquivo.h>
#include <platform/GravacaoSegura.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <pugixml.hpp>

#include <cstring>

namespace {

const QString ROTINA = QStringLiteral("unTransferencia");

QString Texto(const pugi::xml_attribute& a)
{
    // A missing attribute reads as empty text, since pugixml gives "" for a null attribute;
    // callers that must tell the two apart test the attribute itself.
    return QString::fromUtf8(a.value());
}

// The integrity step's failure goes to the log and to the run's list; the run goes on.
void Integridade(const TReescritaDeclaracao& r, const QString& cpf, QStringList& falhas)
{
    // Called after the declaration has been saved, so a failure here does not undo the transfer
    // and must not be reported as one that did not happen.
    const ResultadoSimples conf = r.Integridade(cpf);
    if (!conf) {
        RegistrarLog(ROTINA, QStringLiteral("ExecutarBAT"), conf.Erro());
        falhas << cpf + QStringLiteral(": ") + conf.Erro();
    }
}

// What makes an item of payments or donations the same item in another year: its code, its
// beneficiary and its dependant or alimony recipient (never the amounts or the tax program's
// running index).
QString ChaveItem(const pugi::xml_node& item)
{
    // Changing this list changes which items count as already carried. A field that varies between
    // years would make old items look new and carry them again.
    static const char* const CAMPOS[] = {
        "codigo",         "niBeneficiario",          "nomeBeneficiario",      "cpfDependente",
        "cpfAlimentando", "dependenteOuAlimentando", "nitEmpregadoDomestico", "tipo"};
    QStringList partes;
    // Missing attributes count as empty, and outer spaces and letter case are ignored, so " Maria"
    // and "MARIA" match.
    for (const char* c : CAMPOS)
        partes << QString::fromUtf8(item.attribute(c).value()).trimmed().toUpper();
    // The separator is a control character that XML 1.0 text cannot hold, so neighbouring fields
    // cannot run together: "1" and "23" give another key than "12" and "3".
    return partes.join(QLatin1Char('\x1f'));
}

}   // namespace

TTransferenciaValores::TTransferenciaValores(const TExercicio& exercicio, QString pastaCopias,
                                             TReescritaDeclaracao::TIntegridade integridade,
                                             TLocalizar localizar)
    : FExercicio(exercicio), FPastaCopias(std::move(pastaCopias)),
      FIntegridade(std::move(integridade)), FLocalizar(std::move(localizar))
{
    // The journal lives in this folder as well, so two objects must use the same folder for one to
    // find what the other left.
    if (FPastaCopias.isEmpty())
        FPastaCopias = JuntarCaminho({FExercicio.Pasta(), QStringLiteral("Transferencias")});
    // Captures the folder by value and not the object, so the routine stays usable wherever it is
    // copied.
    if (!FIntegridade)
        FIntegridade = [pasta = FExercicio.Pasta()](const QString& cpf, const QString& xml) {
            return ExecutarBAT(pasta, cpf, xml);
        };
    // Turns a path with no file behind it into an empty string, which TansfereDados takes as "no
    // declaration" and not as an error.
    if (!FLocalizar)
        FLocalizar = [trabalho = FExercicio.AnoTrabalho()](const QString& ano,
                                                           const QString& cpf) {
            const QString caminho = BuscaDiretorioXML(trabalho, ano, cpf, false);
            return QFileInfo(caminho).isFile() ? caminho : QString();
        };
}

QString TTransferenciaValores::PerguntaBens() const
{
    // The question names the previous base year as source and the current one as target. Its
    // promise to touch only zeroed values is kept by the "0,00" test in GravaDeclaracao.
    const QChar aspas = u'"';
    return QStringLiteral("Esta rotina irá repetir os valores do campo\r") + aspas
           + QStringLiteral("Situação em 31/12/") + FExercicio.AnoBaseAnterior(1) + aspas
           + QStringLiteral(" para o campo\r") + aspas + QStringLiteral("Situação em 31/12/")
           + FExercicio.AnoBase() + aspas + QStringLiteral(" da ficha Bens e\rDireitos no IRPF")
           + FExercicio.Exercicio()
           + QStringLiteral(", sobrepondo-os,\rdesde que estejam zerados, sem alterar as demais\r"
                            "informações. Confirma?")
           + aspas;
}

QString TTransferenciaValores::PerguntaPagamentos()
{
    return QStringLiteral(
        "Caso já tenha efetuado a importação dos pagamentos por meio do programa da Receita "
        "Federal, essa funcionalidade não deverá ser executada, para evitar a duplicação das "
        "informações de pagamento. Confirma?");
}

QString TTransferenciaValores::PerguntaDoacoes()
{
    return QStringLiteral(
        "Esta rotina deve ser executada uma única vez para cada contribuinte selecionado. "
        "Confirma ?");
}

QString TTransferenciaValores::MensagemFim(ETransferencia tipo)
{
    // With no default label, a compiler can warn when a new kind is added; the return after the
    // switch covers values outside the enum.
    switch (tipo) {
    case ETransferencia::Bens: return QStringLiteral("Fim da transferência de valores dos bens.");
    case ETransferencia::Pagamentos: return QStringLiteral("Fim da transferência dos pagamentos.");
    case ETransferencia::Doacoes: return QStringLiteral("Fim da transferência das doações.");
    }
    return QString();
}

QString TTransferenciaValores::MensagemSemProgramaAnterior() const
{
    return QStringLiteral("Você não possui o programa da Receita Federal do exercício de ")
           + FExercicio.ExercicioAnterior(1)
           + QStringLiteral(" instalado na máquina. A opção de transferir estará desabilitada.");
}

QString TTransferenciaValores::ArquivoDiario() const
{
    return JuntarCaminho({FPastaCopias, QStringLiteral("diario_transferencia.txt")});
}

// Executar removes the journal at each of its ends, whether finished, cancelled or failed, so
// finding one here means a run was cut off. Pending integrity steps are settled first, whether or
// not there is a journal.
QStringList TTransferenciaValores::RetomarInterrompida() const
{
    QStringList mensagens =
        TReescritaDeclaracao::RetomarIntegridadePendente(FPastaCopias, FIntegridade);
    QFile f(ArquivoDiario());
    if (!f.exists())
        return mensagens;
    // An unreadable journal is reported and not removed here, as its contents have not been told
    // to anyone yet.
    if (!f.open(QIODevice::ReadOnly)) {
        mensagens << QStringLiteral("O diário da transferência interrompida não pôde ser lido: ")
                         + QDir::toNativeSeparators(ArquivoDiario());
        return mensagens;
    }
    QString tipo, inicio;
    QStringList cpfs, feitos;
    const QList<QByteArray> linhas = f.readAll().split('\n');
    f.close();
    for (const QByteArray& linha : linhas) {
        const QList<QByteArray> c = linha.split('\t');
        // The title line has no tab, nor has the empty piece after the last line break, so both
        // are passed over here as well.
        if (c.size() != 2)
            continue;   // a line cut by the stop
        const QString valor = QString::fromUtf8(c.at(1));
        if (c.at(0) == "tipo")
            tipo = valor;
        else if (c.at(0) == "inicio")
            inicio = valor;
        else if (c.at(0) == "cpfs")
            cpfs = valor.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        else if (c.at(0) == "feito")
            feitos << valor;
    }
    // What was planned minus what was marked done: with A, B and C planned and A done, B and C are
    // still missing.
    QStringList faltam;
    for (const QString& c : std::as_const(cpfs)) {
        if (!feitos.contains(c))
            faltam << c;
    }
    const QString nenhum = QStringLiteral("nenhum");
    // A missing or unknown kind falls to the wording for assets. All four values go in with one
    // call, so a percent sign inside one of them is not taken for a placeholder.
    const QString texto =
        QStringLiteral("A transferência %1 iniciada em %2 foi interrompida antes do fim. Já "
                       "transferidos: %3. Não transferidos: %4. Execute-a de novo para estes: o "
                       "que já foi transferido não se repete.")
            .arg(tipo == QLatin1String("Pagamentos") ? QStringLiteral("dos pagamentos")
                 : tipo == QLatin1String("Doacoes")  ? QStringLiteral("das doações")
                                                     : QStringLiteral("dos valores dos bens"),
                 inicio, feitos.isEmpty() ? nenhum : feitos.join(QStringLiteral(", ")),
                 faltam.isEmpty() ? nenhum : faltam.join(QStringLiteral(", ")));
    RegistrarLog(ROTINA, QStringLiteral("RetomarInterrompida"), texto);
    mensagens << texto;
    // Removed only after the message is built and logged, so an interrupted run is told once and
    // not at each start.
    QFile::remove(ArquivoDiario());
    return mensagens;
}

// Handles the taxpayers one by one, each saved on its own. The first failure ends the batch and
// returns only its message, though declarations saved before it stay changed; a cancel is no
// failure and returns the counts so far.
Resultado<TResultadoTransferencia> TTransferenciaValores::Executar(ETransferencia tipo,
                                                                   const QStringList& cpfs,
                                                                   IProgresso& progresso) const
{
    TResultadoTransferencia r;
    // What an earlier stopped batch left is settled first.
    r.Retomadas = RetomarInterrompida();

    // The batch's journal: its taxpayers, then each one done. Without it the run still goes
    // (every write is whole and nothing is carried twice); only a stop could not be told.
    QStringList validos;
    // The same trim and test as in the main loop below; the two must stay alike, or the journal
    // would list taxpayers the loop skips and later report them as not transferred.
    for (const QString& bruto : cpfs) {
        const QString cpf = bruto.trimmed();
        if (!cpf.isEmpty() && !ExisteCaracter(cpf))
            validos << cpf;
    }
    // These words are written to the journal and compared literally in RetomarInterrompida, so a
    // change must be made in both places.
    const QString nomeTipo = tipo == ETransferencia::Pagamentos ? QStringLiteral("Pagamentos")
                             : tipo == ETransferencia::Doacoes  ? QStringLiteral("Doacoes")
                                                                : QStringLiteral("Bens");
    QFile diario(ArquivoDiario());
    // The order matters: the folder must exist before the write, and the atomic write replaces the
    // whole file before it is opened for appending. The first step that fails stops the chain and
    // leaves the run without a journal.
    bool comDiario =
        QDir().mkpath(FPastaCopias)
        && GravarArquivoAtomico(ArquivoDiario(),
                                (QStringLiteral("FISCOR-TRANSFERENCIA 1\ntipo\t") + nomeTipo
                                 + QStringLiteral("\ninicio\t")
                                 + AgoraLocal().toString(QStringLiteral("dd/MM/yyyy hh:mm"))
                                 + QStringLiteral("\ncpfs\t") + validos.join(QLatin1Char(' '))
                                 + QLatin1Char('\n'))
                                    .toUtf8(),
                                AcessoArquivo::Escritorio)
        && diario.open(QIODevice::WriteOnly | QIODevice::Append);
    if (!comDiario)
        RegistrarLog(ROTINA, QStringLiteral("btnTransferirPadClick"),
                     QStringLiteral("Não foi possível gravar o diário ")
                         + QDir::toNativeSeparators(ArquivoDiario()));
    // Flushes after each line so that it leaves the program's buffer and survives if the program
    // stops. After one failed write no more lines are tried.
    auto anotar = [&](const QString& cpf) {
        if (!comDiario)
            return;
        const QByteArray linha = "feito\t" + cpf.toUtf8() + '\n';
        comDiario = diario.write(linha) == linha.size() && diario.flush();
    };
    // Closes before removing, since Windows refuses to delete a file that is still held open this
    // way.
    auto fechar = [&] {
        diario.close();
        QFile::remove(ArquivoDiario());
    };

    // The total counts all entries, so the step also advances for the skipped ones. Four entries
    // with one blank give steps 0 to 3 and a final 4, but only 3 in Processados.
    progresso.DefinirTotal(int(cpfs.size()));
    int passo = 0;
    for (const QString& bruto : cpfs) {
        if (progresso.Cancelado()) {
            r.Cancelado = true;
            break;
        }
        const QString cpf = bruto.trimmed();
        progresso.DefinirPasso(passo++);
        if (cpf.isEmpty() || ExisteCaracter(cpf))
            continue;
        progresso.DefinirTexto(cpf);
        ResultadoSimples feito;
        if (tipo == ETransferencia::Bens) {
            // The number of assets changed is not used here; only failure matters, and a taxpayer
            // with nothing to change still counts as processed.
            const Resultado<int> b = GravaDeclaracao(cpf, r.FalhasIntegridade);
            if (!b)
                feito = ResultadoSimples::Falha(b.Erro());
        } else {
            // Last year's file is the source and this year's the target. Only JaTransferido is
            // listed by name; a missing declaration or an empty section counts as processed
            // without a mention.
            const Resultado<ESituacaoTransferencia> d =
                TansfereDados(FLocalizar(FExercicio.ExercicioAnterior(1), cpf),
                              FLocalizar(FExercicio.Exercicio(), cpf), cpf,
                              tipo == ETransferencia::Pagamentos ? "pagamentos" : "doacoes",
                              r.FalhasIntegridade);
            if (!d)
                feito = ResultadoSimples::Falha(d.Erro());
            else if (d.Valor() == ESituacaoTransferencia::JaTransferido)
                r.JaTransferidos << cpf;
        }
        // The journal goes away here too, because the caller is told of this failure directly and
        // the next run must not report it as an interruption.
        if (!feito) {
            const QString msg = QStringLiteral("Não foi possível transferir os valores de ") + cpf
                                + QStringLiteral(": ") + feito.Erro();
            RegistrarLog(ROTINA, QStringLiteral("btnTransferirPadClick"), msg);
            fechar();
            return Resultado<TResultadoTransferencia>::Falha(msg);
        }
        // Marked only once the transfer is through. A stop between the two reports this CPF as not
        // transferred, and repeating it is harmless: filled assets are no longer "0,00" and
        // carried items are found by their key.
        anotar(cpf);
        ++r.Processados;
    }
    progresso.DefinirPasso(passo);
    fechar();
    return r;
}

// Changes the loaded document in memory and saves it once at the end, so a failure on the way
// leaves no half-changed file. The save and the integrity step are called even when no asset was
// changed.
Resultado<int> TTransferenciaValores::GravaDeclaracao(const QString& cpf,
                                                      QStringList& falhasIntegridade) const
{
    TReescritaDeclaracao reescrita(FPastaCopias, FIntegridade);
    const ResultadoSimples lido = reescrita.Carregar(FLocalizar(FExercicio.Exercicio(), cpf));
    if (!lido)
        return Resultado<int>::Falha(lido.Erro());
    int transferidos = 0;
    // Goes through each section of this name, as the total updated below belongs to the section
    // that holds the asset.
    for (pugi::xml_node bens : reescrita.Raiz().children("bens")) {
        for (pugi::xml_node bem : bens.children()) {
            if (bem.type() != pugi::node_element)
                continue;
            const pugi::xml_attribute anterior = bem.attribute("valorExercicioAnterior");
            // With no previous value there is nothing to copy, and the current one keeps its
            // "0,00".
            if (!anterior || Texto(anterior).isEmpty())
                continue;
            pugi::xml_attribute atual = bem.attribute("valorExercicioAtual");
            // Only a value still exactly "0,00" is replaced; "0", "" or a missing value stay.
            if (!atual || std::strcmp(atual.value(), "0,00") != 0)
                continue;
            atual.set_value(anterior.value());
            // The asset counted as zero in the total until now, so adding its new value keeps the
            // total in step: 100,00 plus 250,50 becomes 350,50. A section without the attribute
            // gets one, which first reads as empty text.
            pugi::xml_attribute total = bens.attribute("totalExercicioAtual");
            if (!total)
                total = bens.append_attribute("totalExercicioAtual");
            const Valor novo = ConverteString(Texto(total)) + ConverteString(Texto(anterior));
            // The temporary UTF-8 bytes live until the end of this statement, which is enough
            // because pugixml copies the value it is given.
            total.set_value(ConverteValor(novo, Arredonda::Truncar).toUtf8().constData());
            ++transferidos;
        }
    }
    const ResultadoSimples gravado = reescrita.Gravar();
    if (!gravado)
        return Resultado<int>::Falha(gravado.Erro());
    // Runs only after a successful save, on the file as it now stands.
    Integridade(reescrita, cpf, falhasIntegridade);
    return transferidos;
}

Resultado<ESituacaoTransferencia>
TTransferenciaValores::TansfereDados(const QString& anterior, const QString& atual,
                                     const QString& cpf, const char* secao,
                                     QStringList& falhasIntegridade) const
{
    using R = Resultado<ESituacaoTransferencia>;
    // A taxpayer without a declaration in either year is a normal case and does not stop the
    // batch.
    if (anterior.isEmpty() || atual.isEmpty())
        return ESituacaoTransferencia::SemDeclaracao;
    // The source is only read: Gravar is called on the target alone, so last year's declaration is
    // never rewritten.
    TReescritaDeclaracao origem(FPastaCopias, FIntegridade);
    ResultadoSimples lido = origem.Carregar(anterior);
    if (!lido)
        return R::Falha(lido.Erro());
    TReescritaDeclaracao destino(FPastaCopias, FIntegridade);
    lido = destino.Carregar(atual);
    if (!lido)
        return R::Falha(lido.Erro());
    // A missing section gives a null node, which pugixml walks as if it were empty. The target's
    // section is created further down, once there is something to put in it.
    const pugi::xml_node de = origem.Raiz().child(secao);
    pugi::xml_node para = destino.Raiz().child(secao);
    // An item of last year already in this year's section (the same code, beneficiary and
    // dependant, as many times as last year) is not carried again: a second run, or one after a
    // stop, adds nothing twice.
    QHash<QString, int> presentes;
    for (pugi::xml_node item : para.children()) {
        if (item.type() == pugi::node_element)
            ++presentes[ChaveItem(item)];
    }
    // Holds handles into the source document, not copies, so `origem` must stay alive until the
    // items have been written.
    QList<pugi::xml_node> levar;
    int anteriores = 0;
    for (pugi::xml_node item : de.children()) {
        if (item.type() != pugi::node_element)
            continue;
        ++anteriores;
        // Each match uses up one item of this year. If last year has three items with one key and
        // this year has one, the first is matched and the other two are carried.
        int& ja = presentes[ChaveItem(item)];
        if (ja > 0)
            --ja;
        else
            levar.append(item);
    }
    // Returns before anything is saved, so the target stays untouched. The count tells a section
    // whose items are all there already from one that was empty last year.
    if (levar.isEmpty())
        return anteriores ? ESituacaoTransferencia::JaTransferido
                          : ESituacaoTransferencia::NadaATransferir;
    if (!para)
        para = destino.Raiz().append_child(secao);
    // Each item arrives with its attributes but without the two amounts, which belong to last
    // year. They are left out, not set to zero: an item with codigo, nomeBeneficiario and
    // valorPago keeps just the first two.
    for (pugi::xml_node item : std::as_const(levar)) {
        pugi::xml_node novo = para.append_child("item");
        for (pugi::xml_attribute a : item.attributes()) {
            if (std::strcmp(a.name(), "valorPago") == 0
                || std::strcmp(a.name(), "parcelaNaoDedutivel") == 0)
                continue;
            novo.append_attribute(a.name()).set_value(a.value());
        }
    }
    // All items go into the file with this one save; if it fails, the integrity step is not called
    // and the batch ends.
    const ResultadoSimples gravado = destino.Gravar();
    if (!gravado)
        return R::Falha(gravado.Erro());
    Integridade(destino, cpf, falhasIntegridade);
    return ESituacaoTransferencia::Transferido;
}
