// The remembered file changes of one officialization or undo.

#include "TDiarioArquivos.h"

#include <common/Log.h>
#include <platform/CaminhoArquivo.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString ORIGEM = QStringLiteral("TDiarioArquivos");

// Last resort of Reverter: writes in place, without the temporary file and without FOp, so it can
// still work when the replaceable operations fail. The file is truncated first, and success means
// that the bytes read back after closing are the same.
bool GravarDireto(const QString& arquivo, const QByteArray& bytes)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const bool escrito = f.write(bytes) == bytes.size() && f.flush();
    f.close();
    return escrito && TDiarioArquivos::Ler(arquivo) == bytes;
}

ResultadoSimples Falha(const QString& texto, const QString& caminho)
{
    return ResultadoSimples::Falha(texto + QDir::toNativeSeparators(caminho));
}

}   // namespace

TDiarioArquivos::TDiarioArquivos(TOperacoesArquivoDesfazer operacoes) : FOp(std::move(operacoes))
{}

// No value means a missing file, a folder or a file that does not open. An empty file gives an
// empty array, and callers depend on that difference.
std::optional<QByteArray> TDiarioArquivos::Ler(const QString& arquivo)
{
    QFile f(arquivo);
    if (!QFileInfo(arquivo).isFile() || !f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

// A file that does not exist is stored without bytes, which tells Reverter to delete whatever
// stands there later.
void TDiarioArquivos::Lembrar(const QString& arquivo)
{
    FPassos.append({TPasso::Arquivo, arquivo, {}, Ler(arquivo)});
}

ResultadoSimples TDiarioArquivos::Gravar(const QString& alvo, const QByteArray& bytes)
{
    // An existing target that cannot be read is refused, because Lembrar would store it as missing
    // and Reverter would then delete it.
    if (QFileInfo::exists(alvo) && !Ler(alvo))
        return Falha(QStringLiteral("Não foi possível ler "), alvo);
    // Remembered before the first write, so a failure at any later point is covered. If the target
    // was never touched, Reverter sees equal bytes and leaves it.
    Lembrar(alvo);
    const QString temporario = alvo + QStringLiteral(".gravando");
    auto limpar = [&] {
        if (QFileInfo::exists(temporario))
            FOp.Remover(temporario);
    };
    if (!FOp.Gravar(temporario, bytes)) {
        limpar();
        return Falha(QStringLiteral("Não foi possível gravar "), temporario);
    }
    // Compared before the rename, so a bad copy never takes the target's place.
    if (Ler(temporario) != bytes) {
        limpar();
        return Falha(QStringLiteral("A cópia gravada difere do original: "), temporario);
    }
    if (!FOp.Renomear(temporario, alvo)) {
        limpar();
        return Falha(QStringLiteral("Não foi possível substituir "), alvo);
    }
    // By now the target is already replaced: a failure here needs Reverter to bring the old bytes
    // back.
    if (Ler(alvo) != bytes)
        return Falha(QStringLiteral("O arquivo gravado difere do original: "), alvo);
    return {};
}

ResultadoSimples TDiarioArquivos::Copiar(const QString& origem, const QString& alvo)
{
    const auto bytes = Ler(origem);
    if (!bytes)
        return Falha(QStringLiteral("Não foi possível ler "), origem);
    return Gravar(alvo, *bytes);
}

ResultadoSimples TDiarioArquivos::Remover(const QString& arquivo)
{
    // A file already gone counts as success and adds no step, so there is nothing to put back.
    if (!QFileInfo::exists(arquivo))
        return {};
    // Read before the deletion, since these bytes are the only way back.
    const auto antes = Ler(arquivo);
    if (!antes)
        return Falha(QStringLiteral("Não foi possível ler "), arquivo);
    if (!FOp.Remover(arquivo) || QFileInfo::exists(arquivo))
        return Falha(QStringLiteral("Não foi possível excluir "), arquivo);
    FPassos.append({TPasso::Arquivo, arquivo, {}, antes});
    return {};
}

ResultadoSimples TDiarioArquivos::RemoverPastaVazia(const QString& pasta)
{
    if (!DirectoryIsEmpty(pasta))
        return {};
    if (!FOp.RemoverPasta(pasta) || QFileInfo::exists(pasta))
        return Falha(QStringLiteral("Não foi possível excluir a pasta "), pasta);
    FPassos.append({TPasso::PastaRemovida, pasta, {}, {}});
    return {};
}

ResultadoSimples TDiarioArquivos::CriarPasta(const QString& pasta)
{
    QStringList faltam;
    // Climbs from the folder to the first level that exists, putting each missing one in front.
    // With C:/x present, C:/x/a/b gives C:/x/a, then C:/x/a/b, which is the order of creation.
    for (QString p = QDir::cleanPath(pasta); !p.isEmpty() && !QFileInfo::exists(p);) {
        faltam.prepend(p);
        const QString acima = QFileInfo(p).path();
        // At the root the parent is the path itself, and without this stop the loop would not end.
        if (acima == p)
            break;
        p = acima;
    }
    for (const QString& p : std::as_const(faltam)) {
        if (!FOp.CriarPasta(p) || !QFileInfo(p).isDir())
            return Falha(QStringLiteral("Não foi possível criar a pasta "), p);
        // One step per level, so that Reverter, going backwards, removes the innermost folder
        // first.
        FPassos.append({TPasso::PastaCriada, p, {}, {}});
    }
    // Catches a path that exists as a file: the loop above finds nothing missing and creates
    // nothing.
    if (!QFileInfo(pasta).isDir())
        return Falha(QStringLiteral("Não foi possível criar a pasta "), pasta);
    return {};
}

ResultadoSimples TDiarioArquivos::Renomear(const QString& de, const QString& para)
{
    if (QFileInfo::exists(para))
        return Falha(QStringLiteral("O arquivo já existe: "), para);
    if (!FOp.Renomear(de, para) || !QFileInfo::exists(para))
        return Falha(QStringLiteral("Não foi possível renomear "), de);
    // The new name goes in Caminho and the former one in Outro, so Reverter renames from the first
    // to the second.
    FPassos.append({TPasso::Renomeado, para, de, {}});
    return {};
}

// Goes from the last change to the first, because later steps may stand on earlier ones, such as a
// file inside a created folder. A failure is logged and the rest still runs.
void TDiarioArquivos::Reverter()
{
    for (auto p = FPassos.crbegin(); p != FPassos.crend(); ++p) {
        bool ok = true;
        switch (p->Tipo) {
        case TPasso::Arquivo:
            if (p->Antes) {
                // Files that already hold their old bytes are not written again.
                if (Ler(p->Caminho) != p->Antes) {
                    // The folder may be gone as well, and the write needs it.
                    QDir().mkpath(QFileInfo(p->Caminho).path());
                    ok = FOp.Gravar(p->Caminho, *p->Antes) && Ler(p->Caminho) == p->Antes;
                    // Putting a file back tries the plain write as well.
                    if (!ok)
                        ok = GravarDireto(p->Caminho, *p->Antes);
                }
            } else if (QFileInfo::exists(p->Caminho)) {
                ok = FOp.Remover(p->Caminho);
            }
            break;
        case TPasso::PastaCriada:
            if (QFileInfo(p->Caminho).isDir())
                ok = FOp.RemoverPasta(p->Caminho);
            break;
        case TPasso::PastaRemovida: ok = FOp.CriarPasta(p->Caminho); break;
        case TPasso::Renomeado: ok = FOp.Renomear(p->Caminho, p->Outro); break;
        }
        if (!ok)
            RegistrarLog(ORIGEM, QStringLiteral("Reverter"),
                         QStringLiteral("Não foi possível repor ")
                             + QDir::toNativeSeparators(p->Caminho));
    }
    // Steps that failed are dropped too, so a second call does nothing.
    FPassos.clear();
}
