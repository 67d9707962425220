// The journal on disk of an operation on the tax program's files.

#include "TDiarioOperacao.h"

#include "Log.h"

#include <platform/CaminhoArquivo.h>
#include <platform/GravacaoSegura.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <filesystem>
#include <system_error>


namespace {

// Carries out a series of file changes that can be finished or undone after a stop. The planning
// methods copy old and new bytes into the journal's folder and queue steps; Abrir writes the step
// list, Executar carries the steps out with a note after each, and Concluir or Reverter ends by
// removing the folder through Fechar. CarregarAberto rebuilds steps and notes from disk, so an
// interrupted operation can go on either way. FPlanejado tells how paths will stand after the
// queued steps, so steps must be planned in the order they are to run.
const QString ORIGEM = QStringLiteral("TDiarioOperacao");
const QByteArray CABECALHO = "FISCOR-DIARIO 1";
const QString SUFIXO_TEMPORARIO = QStringLiteral(".gravando");
// How long a lock left by a program on another computer counts as held.
constexpr int VALIDADE_TRAVA_MS = 10 * 60 * 1000;

QByteArray Codificar(const QString& campo)
{
    QByteArray b = campo.toUtf8();
    // Tab and line feed separate the journal's fields and lines, so they cannot appear inside a
    // field. The percent sign has to be escaped first, or the signs added by the other
    // replacements would be escaped again.
    b.replace('%', "%25").replace('\t', "%09").replace('\n', "%0A").replace('\r', "%0D");
    return b;
}

QString Decodificar(const QByteArray& campo)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(campo));
}

ResultadoSimples Falha(const QString& texto, const QString& caminho)
{
    return ResultadoSimples::Falha(texto + QDir::toNativeSeparators(caminho));
}

}   // namespace

const QString TDiarioOperacao::ARQUIVO = QStringLiteral("diario.txt");

std::optional<QByteArray> LerArquivoInteiro(const QString& arquivo)
{
    QFile f(arquivo);
    // An absent or unopenable file gives nullopt, which callers can tell from an empty file's
    // empty array.
    if (!QFileInfo(arquivo).isFile() || !f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

TOperacoesArquivoDesfazer TOperacoesArquivoDesfazer::Padrao()
{
    TOperacoesArquivoDesfazer op;
    // Success is reported only after the flush and the synchronisation, because the caller next
    // renames this file over the real one.
    op.Gravar = [](const QString& arquivo, const QByteArray& bytes) {
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        return f.write(bytes) == bytes.size() && f.flush() && SincronizarArquivo(f);
    };
    op.Renomear = [](const QString& de, const QString& para) {
        std::error_code erro;
        // This rename replaces an existing target, which QFile::rename refuses to do. The
        // error_code form reports a failure without throwing.
        std::filesystem::rename(std::filesystem::path(de.toStdU16String()),
                                std::filesystem::path(para.toStdU16String()), erro);
        return !erro;
    };
    op.Remover = [](const QString& arquivo) { return QFile::remove(arquivo); };
    op.RemoverPasta = [](const QString& pasta) { return QDir().rmdir(pasta); };
    op.CriarPasta = [](const QString& pasta) { return QDir().mkpath(pasta); };
    return op;
}

// cleanPath drops a trailing slash, so FPasta + ".lock" names a file beside the folder and not one
// inside it.
TDiarioOperacao::TDiarioOperacao(QString pasta, TOperacoesArquivoDesfazer operacoes)
    : FPasta(QDir::cleanPath(std::move(pasta))), FOp(std::move(operacoes))
{}

TDiarioOperacao::~TDiarioOperacao()
{
    if (!FTrava)
        return;
    // The lock file has to go first, as it would keep its folder from being empty. Of the folders
    // that Travar created, those with other contents stay.
    FTrava->unlock();
    for (auto p = FPastasDaTrava.crbegin(); p != FPastasDaTrava.crend(); ++p) {
        if (DirectoryIsEmpty(*p))
            QDir().rmdir(*p);
    }
}

bool TDiarioOperacao::Restrita(const QString& caminho) const
{
    // Without the added slash a neighbour would match too: "/b/copias2" starts with "/b/copias"
    // but is not below it.
    return !FPastaRestrita.isEmpty()
           && (caminho == FPastaRestrita || caminho.startsWith(FPastaRestrita + QLatin1Char('/')));
}

QString TDiarioOperacao::Em(const QString& nome) const
{
    return FPasta + QLatin1Char('/') + nome;
}

ResultadoSimples TDiarioOperacao::Travar()
{
    if (FTrava)
        return {};
    const QString pai = QFileInfo(FPasta).path();
    // Must be asked before mkpath, since afterwards no folder is missing and the destructor would
    // not know which ones to remove.
    const QStringList criadas = PastasQueFaltam(pai);
    if (!QDir().mkpath(pai))
        return Falha(QStringLiteral("Não foi possível criar a pasta "), pai);
    // The lock lies outside the journal's folder so that it is still held while Fechar deletes
    // that folder.
    auto trava = std::make_unique<QLockFile>(FPasta + QStringLiteral(".lock"));
    trava->setStaleLockTime(VALIDADE_TRAVA_MS);
    if (!trava->tryLock(0)) {
        // LockFailedError means that somebody else holds the lock; other errors mean that the lock
        // file itself could not be made, which waiting would not cure.
        if (trava->error() != QLockFile::LockFailedError)
            return Falha(QStringLiteral("Não foi possível criar o arquivo de trava "),
                         FPasta + QStringLiteral(".lock"));
        qint64 pid = 0;
        QString maquina, programa;
        trava->getLockInfo(&pid, &maquina, &programa);
        return ResultadoSimples::Falha(
            QStringLiteral("Outra operação com estas declarações está em andamento%1. Aguarde o "
                           "seu fim e tente novamente.")
                .arg(maquina.isEmpty() ? QString() : QStringLiteral(" no computador ") + maquina));
    }
    FTrava = std::move(trava);
    FPastasDaTrava = criadas;
    for (const QString& p : std::as_const(criadas)) {
        if (Restrita(QDir::cleanPath(p)))
            RestringirAcesso(p);
    }
    return {};
}

ResultadoSimples TDiarioOperacao::TravarParaNova()
{
    ResultadoSimples r = Travar();
    if (!r)
        return r;
    const Resultado<bool> aberto = CarregarAberto();
    if (!aberto)
        return ResultadoSimples::Falha(aberto.Erro());
    // The interrupted operation stays on disk to be finished or reverted. Only what was loaded
    // from it is dropped, so that its steps cannot mix with a new plan.
    if (aberto.Valor()) {
        FDados.clear();
        FPassos.clear();
        FAberto = false;
        return Falha(QStringLiteral("Uma operação interrompida ainda não foi concluída nem "
                                    "desfeita nesta pasta: "),
                     FPasta);
    }
    return {};
}

void TDiarioOperacao::DefinirDado(const QString& chave, const QString& valor)
{
    for (auto& [k, v] : FDados) {
        if (k == chave) {
            v = valor;
            return;
        }
    }
    FDados.append({chave, valor});
}

QString TDiarioOperacao::Dado(const QString& chave) const
{
    for (const auto& [k, v] : FDados) {
        if (k == chave)
            return v;
    }
    return {};
}

bool TDiarioOperacao::Existira(const QString& caminho) const
{
    const QString c = QDir::cleanPath(caminho);
    // The plan goes before the disk: a file whose removal is queued counts as gone though it is
    // still there, and one to be written counts as present.
    const auto it = FPlanejado.constFind(c);
    return it != FPlanejado.constEnd() ? *it : QFileInfo::exists(c);
}

ResultadoSimples TDiarioOperacao::Guardar(const QString& nome, const QByteArray& bytes)
{
    // The folder appears with the first stored copy, well before diario.txt. A folder without that
    // file is therefore an unfinished plan, and CarregarAberto deletes it.
    if (!QFileInfo(FPasta).isDir()) {
        if (!QDir().mkpath(FPasta))
            return Falha(QStringLiteral("Não foi possível criar a pasta "), FPasta);
        RestringirAcesso(FPasta);
    }
    const ResultadoSimples r = GravarArquivoAtomico(Em(nome), bytes, AcessoArquivo::Escritorio);
    if (!r)
        return r;
    // Read back at once, because an "antes" copy is what DesfazerPasso later restores the original
    // from.
    if (LerArquivoInteiro(Em(nome)) != bytes)
        return Falha(QStringLiteral("A cópia gravada difere do original: "), Em(nome));
    return {};
}

ResultadoSimples TDiarioOperacao::PlanejarGravacao(const QString& alvo, const QByteArray& bytes,
                                                   const QString& mensagem)
{
    const QString c = QDir::cleanPath(alvo);
    TPasso p;
    p.Tipo = TPasso::Gravar;
    p.Alvo = c;
    p.Mensagem = mensagem;
    // The step's index names its copies, "antes3" and "novo3" for step 3, so two queued steps
    // never share a file.
    const int n = int(FPassos.size());
    if (Existira(c)) {
        p.Antes = QStringLiteral("antes%1").arg(n);
        // A target an earlier step writes holds that step's bytes by then.
        QString anterior;
        // Keeps the last match. If steps 0 and 2 both write the same file, "antes2" receives the
        // bytes of "novo0": undoing step 2 brings back the result of step 0, and undoing step 0
        // brings back the original.
        for (const TPasso& q : std::as_const(FPassos)) {
            if (q.Tipo == TPasso::Gravar && q.Alvo == c)
                anterior = q.Novo;
        }
        const auto velho = FPlanejado.contains(c) && !anterior.isEmpty()
                               ? LerArquivoInteiro(Em(anterior))
                               : LerArquivoInteiro(c);
        if (!velho)
            return Falha(QStringLiteral("Não foi possível ler "), c);
        ResultadoSimples r = Guardar(p.Antes, *velho);
        if (!r)
            return r;
    }
    p.Novo = QStringLiteral("novo%1").arg(n);
    ResultadoSimples r = Guardar(p.Novo, bytes);
    if (!r)
        return r;
    // Queued only once both copies are stored, so a failed call leaves the plan as it was.
    FPassos.append(p);
    FPlanejado.insert(c, true);
    return {};
}

ResultadoSimples TDiarioOperacao::PlanejarCopia(const QString& origem, const QString& alvo,
                                                const QString& mensagem)
{
    const auto bytes = LerArquivoInteiro(origem);
    if (!bytes)
        return Falha(QStringLiteral("Não foi possível ler "), origem);
    return PlanejarGravacao(alvo, *bytes, mensagem);
}

ResultadoSimples TDiarioOperacao::PlanejarRemocao(const QString& alvo, const QString& mensagem)
{
    const QString c = QDir::cleanPath(alvo);
    // A file that is already absent needs no step and counts as success.
    if (!Existira(c))
        return {};
    // The path exists only in the plan so far, so its future bytes cannot be read from it for the
    // undo copy.
    if (FPlanejado.contains(c))
        return Falha(QStringLiteral("Remoção de um arquivo gravado pela própria operação: "), c);
    const auto velho = LerArquivoInteiro(c);
    if (!velho)
        return Falha(QStringLiteral("Não foi possível ler "), c);
    TPasso p;
    p.Tipo = TPasso::Remover;
    p.Alvo = c;
    p.Mensagem = mensagem;
    p.Antes = QStringLiteral("antes%1").arg(FPassos.size());
    const ResultadoSimples r = Guardar(p.Antes, *velho);
    if (!r)
        return r;
    FPassos.append(p);
    FPlanejado.insert(c, false);
    return {};
}

void TDiarioOperacao::PlanejarPasta(const QString& pasta, const QString& mensagem)
{
    QStringList faltam;
    // Climbs to the first folder that exists and puts each missing one in front, so that parents
    // are created before children: with only "/a" there, "/a/b/c" queues "/a/b" and then "/a/b/c".
    // Reverting runs backwards and meets the innermost first.
    for (QString p = QDir::cleanPath(pasta); !p.isEmpty() && !Existira(p);) {
        faltam.prepend(p);
        const QString acima = QFileInfo(p).path();
        // A root is its own parent, so a missing drive would otherwise loop for ever.
        if (acima == p)
            break;
        p = acima;
    }
    for (const QString& p : std::as_const(faltam)) {
        TPasso passo;
        passo.Tipo = TPasso::Pasta;
        passo.Alvo = p;
        passo.Mensagem = mensagem;
        FPassos.append(passo);
        FPlanejado.insert(p, true);
    }
}

void TDiarioOperacao::PlanejarRemocaoPastaVazia(const QString& pasta, const QString& mensagem)
{
    const QString c = QDir::cleanPath(pasta);
    if (!Existira(c))
        return;
    TPasso p;
    p.Tipo = TPasso::PastaVazia;
    p.Alvo = c;
    p.Mensagem = mensagem;
    // FPlanejado is left alone, because only ExecutarPasso finds out whether the folder is empty
    // and goes.
    FPassos.append(p);
}

ResultadoSimples TDiarioOperacao::PlanejarRenomeacao(const QString& de, const QString& para,
                                                     const QString& mensagem)
{
    const QString a = QDir::cleanPath(de);
    const QString b = QDir::cleanPath(para);
    if (!Existira(a))
        return Falha(QStringLiteral("Arquivo não encontrado: "), a);
    if (Existira(b))
        return Falha(QStringLiteral("O arquivo já existe: "), b);
    TPasso p;
    p.Tipo = TPasso::Renomear;
    p.Alvo = a;
    p.Outro = b;
    p.Mensagem = mensagem;
    // No bytes are copied for this step, as the undo is simply the rename back.
    FPassos.append(p);
    FPlanejado.insert(a, false);
    FPlanejado.insert(b, true);
    return {};
}

ResultadoSimples TDiarioOperacao::Abrir()
{
    QByteArray texto = CABECALHO + '\n';
    for (const auto& [chave, valor] : std::as_const(FDados))
        texto += "dado\t" + Codificar(chave) + '\t' + Codificar(valor) + '\n';
    // Indexed by the step's type, so the order must be that of TPasso::ETipo. CarregarAberto turns
    // a position in its own list back into the type, so both lists have to change together.
    static const char* const TIPOS[] = {"GRAVAR", "REMOVER", "PASTA", "PASTA_VAZIA", "RENOMEAR"};
    for (const TPasso& p : std::as_const(FPassos)) {
        // Empty fields keep their tabs: a step line has seven parts, and CarregarAberto rejects a
        // journal with any other number.
        texto += QByteArray("passo\t") + TIPOS[p.Tipo] + '\t' + Codificar(p.Alvo) + '\t'
                 + Codificar(p.Outro) + '\t' + Codificar(p.Novo) + '\t' + Codificar(p.Antes) + '\t'
                 + Codificar(p.Mensagem) + '\n';
    }
    // Separates the plan from the notes that Anotar appends. Without this line CarregarAberto
    // treats the journal as unreadable.
    texto += "preparado\n";
    if (!QFileInfo(FPasta).isDir()) {
        if (!QDir().mkpath(FPasta))
            return Falha(QStringLiteral("Não foi possível criar a pasta "), FPasta);
        RestringirAcesso(FPasta);
    }
    // Writing everything in one atomic file means that a stop leaves either no journal or a
    // complete plan, and files outside the folder change only after this.
    const ResultadoSimples r = GravarArquivoAtomico(Em(ARQUIVO), texto, AcessoArquivo::Escritorio);
    if (!r)
        return r;
    FAberto = true;
    FFeitos = 0;
    return {};
}

ResultadoSimples TDiarioOperacao::Anotar(const QString& linha)
{
    QFile f(Em(ARQUIVO));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return Falha(QStringLiteral("Não foi possível anotar o andamento em "), Em(ARQUIVO));
    const QByteArray b = linha.toUtf8() + '\n';
    // The note has to be on disk before the next step starts, so that after a stop at most one
    // step can be done without its note.
    if (f.write(b) != b.size() || !f.flush() || !SincronizarArquivo(f))
        return Falha(QStringLiteral("Não foi possível anotar o andamento em "), Em(ARQUIVO));
    return {};
}

ResultadoSimples TDiarioOperacao::ExecutarPasso(const TPasso& p)
{
    // A stop between a change and its note makes the step run a second time, so a result already
    // in place counts as success.
    switch (p.Tipo) {
    case TPasso::Gravar: {
        const auto bytes = LerArquivoInteiro(Em(p.Novo));
        if (!bytes)
            return Falha(QStringLiteral("Não foi possível ler "), Em(p.Novo));
        if (LerArquivoInteiro(p.Alvo) == bytes)
            return {};
        // The temporary file stands beside the target, so the rename stays within one volume, and
        // the old contents remain whole until then.
        const QString temporario = p.Alvo + SUFIXO_TEMPORARIO;
        auto limpar = [&] {
            if (QFileInfo::exists(temporario))
                FOp.Remover(temporario);
        };
        if (!FOp.Gravar(temporario, *bytes)) {
            limpar();
            return Falha(QStringLiteral("Não foi possível gravar "), temporario);
        }
        if (LerArquivoInteiro(temporario) != bytes) {
            limpar();
            return Falha(QStringLiteral("A cópia gravada difere do original: "), temporario);
        }
        // A file written over keeps its access; a new one below the backups takes the office's.
        if (QFileInfo::exists(p.Alvo))
            QFile::setPermissions(temporario, QFile::permissions(p.Alvo));
        else if (Restrita(p.Alvo))
            RestringirAcesso(temporario);
        // The access was set before this rename, so the target does not appear under its own name
        // with other permissions.
        if (!FOp.Renomear(temporario, p.Alvo)) {
            limpar();
            return Falha(QStringLiteral("Não foi possível substituir "), p.Alvo);
        }
        if (LerArquivoInteiro(p.Alvo) != bytes)
            return Falha(QStringLiteral("O arquivo gravado difere do original: "), p.Alvo);
        return {};
    }
    case TPasso::Remover:
        if (!QFileInfo::exists(p.Alvo))
            return {};
        if (!FOp.Remover(p.Alvo) || QFileInfo::exists(p.Alvo))
            return Falha(QStringLiteral("Não foi possível excluir "), p.Alvo);
        return {};
    case TPasso::Pasta:
        if (QFileInfo(p.Alvo).isDir())
            return {};
        if (!FOp.CriarPasta(p.Alvo) || !QFileInfo(p.Alvo).isDir())
            return Falha(QStringLiteral("Não foi possível criar a pasta "), p.Alvo);
        if (Restrita(p.Alvo))
            RestringirAcesso(p.Alvo);
        return {};
    case TPasso::PastaVazia:
        // A folder that has received contents since the planning is left in place, and that is no
        // failure.
        if (!DirectoryIsEmpty(p.Alvo))
            return {};
        if (!FOp.RemoverPasta(p.Alvo) || QFileInfo::exists(p.Alvo))
            return Falha(QStringLiteral("Não foi possível excluir a pasta "), p.Alvo);
        return {};
    case TPasso::Renomear: {
        // With only the new name present, the rename was done before a stop. With both present it
        // is refused, because the default Renomear would replace the file at the new name.
        const bool de = QFileInfo::exists(p.Alvo);
        const bool para = QFileInfo::exists(p.Outro);
        if (!de && para)
            return {};
        if (!de)
            return Falha(QStringLiteral("Arquivo não encontrado: "), p.Alvo);
        if (para)
            return Falha(QStringLiteral("O arquivo já existe: "), p.Outro);
        if (!FOp.Renomear(p.Alvo, p.Outro) || !QFileInfo::exists(p.Outro))
            return Falha(QStringLiteral("Não foi possível renomear "), p.Alvo);
        return {};
    }
    }
    return {};
}

ResultadoSimples TDiarioOperacao::Executar()
{
    if (!FAberto)
        return ResultadoSimples::Falha(QStringLiteral("O diário da operação não está aberto."));
    // Goes on after the last noted step: with five steps and "feito 2" as the last note, FFeitos
    // is 3 and steps 3 and 4 run.
    for (int i = FFeitos; i < FPassos.size(); ++i) {
        const TPasso& p = FPassos.at(i);
        // The callback gets each index twice, with false before the step and with true after it
        // but before its note. A last call, with the number of steps and false, follows once all
        // files are done.
        if (AoPasso)
            AoPasso(i, false);
        const ResultadoSimples r = ExecutarPasso(p);
        if (!r) {
            RegistrarLog(ORIGEM, QStringLiteral("Executar"), r.Erro());
            // Nothing is undone here. FFeitos still points at the failed step, so the caller can
            // call Executar again or Reverter.
            return ResultadoSimples::Falha(
                p.Mensagem.isEmpty() ? r.Erro() : p.Mensagem + QLatin1Char('\n') + r.Erro());
        }
        if (AoPasso)
            AoPasso(i, true);
        const ResultadoSimples a = Anotar(QStringLiteral("feito\t%1").arg(i));
        if (!a)
            return a;
        FFeitos = i + 1;
    }
    // A resumed journal may already carry this note, which is then not written twice. Concluir
    // refuses to close without it.
    if (!FArquivosFeitos) {
        const ResultadoSimples a = Anotar(QStringLiteral("arquivos"));
        if (!a)
            return a;
        FArquivosFeitos = true;
    }
    if (AoPasso)
        AoPasso(int(FPassos.size()), false);
    return {};
}

ResultadoSimples TDiarioOperacao::AbrirEExecutar(std::function<void(int, bool)> aoPasso)
{
    const ResultadoSimples aberto = Abrir();
    if (!aberto)
        return aberto;
    AoPasso = std::move(aoPasso);
    return Executar();
}

ResultadoSimples TDiarioOperacao::AnotarRegistro()
{
    // Concluir calls this again after a caller has done so, and the note must not be repeated.
    if (FRegistroFeito)
        return {};
    const ResultadoSimples a = Anotar(QStringLiteral("registro"));
    // Set only when the note is on disk, since from then on Reverter refuses to undo.
    if (a)
        FRegistroFeito = true;
    return a;
}

ResultadoSimples TDiarioOperacao::Concluir()
{
    if (!FArquivosFeitos)
        return ResultadoSimples::Falha(
            QStringLiteral("A operação não terminou: o diário não pode ser fechado."));
    const ResultadoSimples a = AnotarRegistro();
    if (!a)
        return a;
    Fechar();
    return {};
}

// Has to cope with a step that ran fully, in part or not at all, so it looks at the disk before
// changing anything. True also means that there was nothing to undo.
bool TDiarioOperacao::DesfazerPasso(const TPasso& p)
{
    // Writes a file back: through a temporary file, else directly.
    auto repor = [this](const QString& alvo, const QByteArray& bytes) {
        // The file's folder may be gone by now, and the write would fail without it.
        QDir().mkpath(QFileInfo(alvo).path());
        const QString temporario = alvo + SUFIXO_TEMPORARIO;
        if (FOp.Gravar(temporario, bytes) && LerArquivoInteiro(temporario) == bytes
            && FOp.Renomear(temporario, alvo) && LerArquivoInteiro(alvo) == bytes)
            return true;
        if (QFileInfo::exists(temporario))
            QFile::remove(temporario);
        // The last resort when the route through a temporary file fails, for instance because the
        // rename was refused. It writes over the target itself, so the bytes are read back before
        // it counts as restored.
        QFile f(alvo);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        const bool escrito = f.write(bytes) == bytes.size() && f.flush();
        f.close();
        return escrito && LerArquivoInteiro(alvo) == bytes;
    };
    switch (p.Tipo) {
    case TPasso::Gravar: {
        const QString temporario = p.Alvo + SUFIXO_TEMPORARIO;
        if (QFileInfo::exists(temporario))
            FOp.Remover(temporario);
        const auto atual = LerArquivoInteiro(p.Alvo);
        // An empty name means that the target was not there when the step was planned, so undoing
        // means removing it, unless its bytes have changed since.
        if (p.Antes.isEmpty()) {
            // Only what this step wrote goes.
            if (atual && atual == LerArquivoInteiro(Em(p.Novo)))
                return FOp.Remover(p.Alvo);
            return true;
        }
        const auto antes = LerArquivoInteiro(Em(p.Antes));
        if (!antes)
            return false;
        // A target that already has its old bytes, as when the step never ran, is not written
        // again.
        return atual == antes || repor(p.Alvo, *antes);
    }
    case TPasso::Remover: {
        // A file at this path, left there or put there since, is not overwritten.
        if (QFileInfo::exists(p.Alvo))
            return true;
        const auto antes = LerArquivoInteiro(Em(p.Antes));
        return antes && repor(p.Alvo, *antes);
    }
    case TPasso::Pasta:
        // A folder that holds something else by now stays and still counts as undone.
        if (DirectoryIsEmpty(p.Alvo))
            return FOp.RemoverPasta(p.Alvo);
        return true;
    case TPasso::PastaVazia: return QFileInfo::exists(p.Alvo) || FOp.CriarPasta(p.Alvo);
    case TPasso::Renomear:
        if (!QFileInfo::exists(p.Alvo) && QFileInfo::exists(p.Outro))
            return FOp.Renomear(p.Outro, p.Alvo);
        return true;
    }
    return true;
}

ResultadoSimples TDiarioOperacao::Reverter()
{
    if (FRegistroFeito)
        return ResultadoSimples::Falha(
            QStringLiteral("A operação já foi registrada e não pode ser revertida."));
    QStringList falhas;
    // The step after the last one noted may have run in part.
    const int ultimo = std::min(FFeitos, int(FPassos.size()) - 1);
    // With four steps and two noted this runs from index 2 down to 0; with all four noted it
    // starts at 3, and with no steps at -1, so not at all. The reverse order lets each step find
    // the disk as it had left it.
    for (int i = ultimo; i >= 0; --i) {
        const TPasso& p = FPassos.at(i);
        if (!DesfazerPasso(p)) {
            const QString f =
                QStringLiteral("Não foi possível repor ") + QDir::toNativeSeparators(p.Alvo);
            RegistrarLog(ORIGEM, QStringLiteral("Reverter"), f);
            falhas << f;
        }
    }
    // One failure does not stop the others from being undone. The folder stays in that case, since
    // it holds the copies that another Reverter would need.
    if (!falhas.isEmpty())
        return ResultadoSimples::Falha(falhas.join(QLatin1Char('\n')));
    Fechar();
    return {};
}

ResultadoSimples TDiarioOperacao::Abandonar(const QString& origem, const QString& passo,
                                            const ResultadoSimples& causa)
{
    RegistrarLog(origem, passo, causa.Erro());
    const ResultadoSimples revertido = Reverter();
    if (!revertido)
        RegistrarLog(origem, passo, revertido.Erro());
    // The first failure is what the caller gets, even when the undo failed too; that second one is
    // found only in the log.
    return causa;
}

void TDiarioOperacao::Fechar()
{
    // Takes the step list, the notes and all copies with it, so nothing can be resumed or undone
    // afterwards. FDados stays readable and the lock stays held until the object ends.
    if (QFileInfo::exists(FPasta) && !QDir(FPasta).removeRecursively())
        RegistrarLog(ORIGEM, QStringLiteral("Fechar"),
                     QStringLiteral("Não foi possível excluir a pasta ")
                         + QDir::toNativeSeparators(FPasta));
    FAberto = false;
    FPassos.clear();
    FPlanejado.clear();
    FFeitos = 0;
}

QHash<QString, QString> TDiarioOperacao::LerDados(const QString& pasta)
{
    QHash<QString, QString> dados;
    const auto texto = LerArquivoInteiro(QDir::cleanPath(pasta) + QLatin1Char('/') + ARQUIVO);
    // A missing journal or another header gives an empty result, without telling which.
    if (!texto || !texto->startsWith(CABECALHO + '\n'))
        return dados;
    for (const QByteArray& linha : texto->split('\n')) {
        const QList<QByteArray> c = linha.split('\t');
        // Stops at "preparado", as data lines are written before it.
        if (c.value(0) == "dado" && c.size() == 3)
            dados.insert(Decodificar(c.at(1)), Decodificar(c.at(2)));
        else if (c.value(0) == "preparado")
            break;
    }
    return dados;
}

bool TDiarioOperacao::Existe(const QString& pasta)
{
    return QFileInfo(QDir::cleanPath(pasta)).isDir();
}

// Call with the lock held, as TravarParaNova does: a folder without diario.txt is deleted here,
// and it could otherwise belong to a plan still being made elsewhere.
Resultado<bool> TDiarioOperacao::CarregarAberto()
{
    TDiarioOperacao* d = this;
    d->FDados.clear();
    d->FPassos.clear();
    d->FFeitos = 0;
    d->FArquivosFeitos = d->FRegistroFeito = d->FAberto = false;
    if (!QFileInfo(d->FPasta).isDir())
        return false;
    const auto texto = LerArquivoInteiro(d->Em(ARQUIVO));
    if (!texto) {
        // The planning never ended: nothing outside the folder changed.
        QDir(d->FPasta).removeRecursively();
        return false;
    }
    const auto ilegivel = [d] {
        const QString m =
            QStringLiteral("Diário ilegível: ") + QDir::toNativeSeparators(d->Em(ARQUIVO));
        RegistrarLog(ORIGEM, QStringLiteral("Ler"), m);
        return Resultado<bool>::Falha(m);
    };
    const QList<QByteArray> linhas = texto->split('\n');
    if (linhas.value(0) != CABECALHO)
        return ilegivel();
    static const QList<QByteArray> TIPOS = {"GRAVAR", "REMOVER", "PASTA", "PASTA_VAZIA",
                                            "RENOMEAR"};
    bool preparado = false;
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        const QList<QByteArray> c = linhas.at(i).split('\t');
        const QByteArray& tipo = c.value(0);
        // Before "preparado" an unknown line ends the reading, and the journal is rejected as a
        // whole rather than run with steps missing. After it, lines that cannot be understood are
        // merely skipped.
        if (!preparado) {
            if (tipo == "dado" && c.size() == 3) {
                d->FDados.append({Decodificar(c.at(1)), Decodificar(c.at(2))});
            } else if (tipo == "passo" && c.size() == 7 && TIPOS.contains(c.at(1))) {
                TPasso p;
                p.Tipo = static_cast<TPasso::ETipo>(TIPOS.indexOf(c.at(1)));
                p.Alvo = Decodificar(c.at(2));
                p.Outro = Decodificar(c.at(3));
                p.Novo = Decodificar(c.at(4));
                p.Antes = Decodificar(c.at(5));
                p.Mensagem = Decodificar(c.at(6));
                d->FPassos.append(p);
            } else if (tipo == "preparado") {
                preparado = true;
            } else {
                break;
            }
            continue;
        }
        // The notes; a line cut by a stop is left out.
        if (tipo == "feito" && c.size() == 2) {
            bool ok = false;
            const int n = c.at(1).toInt(&ok);
            // Notes only raise the count. If "feito 12" was cut to "feito 1" after steps 0 to 11
            // were noted, 2 is not above 12 and nothing changes. The upper bound keeps FFeitos
            // within the steps loaded.
            if (ok && n + 1 > d->FFeitos && n < d->FPassos.size())
                d->FFeitos = n + 1;
        } else if (tipo == "arquivos") {
            d->FArquivosFeitos = true;
        } else if (tipo == "registro") {
            d->FRegistroFeito = true;
        }
    }
    if (!preparado)
        return ilegivel();
    // Executar now accepts the journal and continues from FFeitos. FPlanejado is not filled here,
    // so a loaded journal is for finishing or reverting, not for planning further steps.
    d->FAberto = true;
    return true;
}
