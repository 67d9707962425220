// The yearly database's creation at start-up and the driver of the legacy store migration.

#include "TBaseDados.h"

#include "TTransacao.h"
#include "Tdm.h"
#include <data/migracao/MigracaoXml.h>
#include <data/migracao/TMigracaoAgenda.h>
#include <data/migracao/TMigracaoAnaliseCaixa.h>
#include <data/migracao/TMigracaoAnotacao.h>
#include <data/migracao/TMigracaoCentralSimulacao.h>
#include <data/migracao/TMigracaoContribuinte.h>
#include <data/migracao/TMigracaoGrupo.h>
#include <data/migracao/TMigracaoPendencia.h>
#include <data/migracao/TMigracaoPreco.h>
#include <data/migracao/TMigracaoUnificacao.h>

#include <common/Log.h>
#include <platform/CaminhoArquivo.h>
#include <platform/GravacaoSegura.h>
#include <platform/RaizInstalacao.h>

#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

using migracao::Nativo;
using migracao::ROTINA_MIGRACAO;
using migracao::TErroMigracao;

namespace {

// Routine name shared by every log line of the start-up check. PorDeLadoBancoVazio, which is
// static, logs under it too, so its entries can be found together with those of
// VerificarBaseDados.
const QString VERIFICACAO = QStringLiteral("Verificação");

// Used only inside texts for the user. The date is read when the message is composed, and Nativo
// gives the path in the form in which it is displayed.
QString ArquivoLogDeHoje()
{
    return Nativo(ArquivoLogDoDia(QDate::currentDate()));
}

}   // namespace

// The exercise is copied into the object, so the caller's instance need not outlive it. The user
// and machine names serve as the first two fields of each line written through Log.
TBaseDados::TBaseDados(const TExercicio& exercicio, QString usuario, QString maquina)
    : FExercicio(exercicio), FUsuario(std::move(usuario)), FMaquina(std::move(maquina))
{}

TBaseDados::~TBaseDados() = default;

// Static and fed with the year folder, so the marker can be looked up without building a
// TBaseDados. VerificarBaseDados writes it and MigrarDados removes it, both through this one
// function, which keeps the two on the same path.
QString TBaseDados::CaminhoMarcaPendente(const QString& pastaAno)
{
    return ResolverCaminho(JuntarCaminho(
        {pastaAno, QStringLiteral("Dados"), QStringLiteral("MigracaoXml.pendente")}));
}

QString TBaseDados::CaminhoMarcaCriacao()
{
    return JuntarCaminho({RaizInstalacao(), QStringLiteral("CRE.TXT")});
}

void TBaseDados::Log(const QString& rotina, const QString& passo, const QString& detalhe)
{
    RegistrarLog(FUsuario, FMaquina, rotina, passo, detalhe);
}

// The single place where paths under the exercise's Dados folder are built. ResolverCaminho is
// applied here, so callers can pass a name such as Grupo.xml without resolving it themselves.
QString TBaseDados::Dados(const QString& nome) const
{
    return ResolverCaminho(JuntarCaminho({FExercicio.Pasta(), QStringLiteral("Dados"), nome}));
}

QString TBaseDados::Conversao() const
{
    return Dados(QStringLiteral("Conversao"));
}

// Does nothing when no progress object was given, so callers report without checking. The total is
// set before the position so that the position is meant against the new range. The calls in this
// class pass 0 for both and change only the text.
void TBaseDados::OnProgresso(const QString& texto, int posicao, int maximo)
{
    if (!FProgresso)
        return;
    FProgresso->DefinirTotal(maximo);
    FProgresso->DefinirPasso(posicao);
    FProgresso->DefinirTexto(texto);
}

bool TBaseDados::VerificarSeBaseExiste() const
{
    return QFileInfo(FExercicio.CaminhoBanco()).isFile();
}

// The variant for callers that test a bool: the reason of a failure goes into FErroDescricao,
// replacing what was there. Banco() opens the same database but throws instead.
bool TBaseDados::ConnectDatabase()
{
    const Resultado<QSqlDatabase> db = FExercicio.AbrirBanco();
    if (!db) {
        FErroDescricao = db.Erro();
        return false;
    }
    return true;
}

// For code running inside MigrarDados, where a failure to open has to abandon the whole run: the
// exception is caught there and becomes the error description.
QSqlDatabase TBaseDados::Banco()
{
    const Resultado<QSqlDatabase> db = FExercicio.AbrirBanco();
    if (!db)
        throw TErroMigracao{db.Erro()};
    return db.Valor();
}

Resultado<QString> TBaseDados::ObterVersaoBase()
{
    const Resultado<QSqlDatabase> db = FExercicio.AbrirBanco();
    if (!db)
        return Resultado<QString>::Falha(db.Erro());
    QSqlQuery q(db.Valor());
    if (!q.exec(QStringLiteral("SELECT VersaoBanco FROM Parametro ORDER BY ParametroId")))
        return Resultado<QString>::Falha(Tdm::MensagemErro(q.lastError(), db.Valor()));
    // A table without rows is a success with an empty string, while a query that cannot run is a
    // failure, so callers must test the result before they read an empty version as "none
    // recorded".
    return q.next() ? q.value(0).toString() : QString();
}

// Reads through the device instead of loading the file, so size is no concern. An empty file still
// has a digest and is not an error. Digests are compared as plain strings, so the upper-case form
// made here must stay the same for each side of a comparison.
Resultado<QString> TBaseDados::CalcularHashXml(const QString& caminho) const
{
    QFile f(ResolverCaminho(caminho));
    if (!f.open(QIODevice::ReadOnly))
        return Resultado<QString>::Falha(
            QStringLiteral("Não foi possível ler o arquivo \"%1\": %2")
                .arg(Nativo(caminho), f.errorString()));
    QCryptographicHash md5(QCryptographicHash::Md5);
    if (!md5.addData(&f))
        return Resultado<QString>::Falha(
            QStringLiteral("Não foi possível ler o arquivo \"%1\".").arg(Nativo(caminho)));
    return QString::fromLatin1(md5.result().toHex().toUpper());
}

// Each refusal gives a plain false without saying which condition failed. ProvarCopia depends on
// that: after a false it looks for an existing copy itself to tell "already there" from a real
// failure.
bool TBaseDados::CopiarArquivosXml(const QString& arquivo, const QString& origem,
                                   const QString& destino) const
{
    const QString pastaOrigem = ResolverCaminho(origem);
    if (!QFileInfo(pastaOrigem).isDir())
        return false;
    const QString fonte = ResolverCaminho(JuntarCaminho({pastaOrigem, arquivo}));
    if (!QFileInfo(fonte).isFile())
        return false;
    const QString pastaDestino = ResolverCaminho(destino);
    if (!QDir().mkpath(pastaDestino))
        return false;
    // The target is looked up through ResolverCaminho under the requested name, while the copy
    // below takes the name the source really has on disk. Checking first means a copy from an
    // earlier run is never replaced.
    const QString alvo = ResolverCaminho(JuntarCaminho({pastaDestino, arquivo}));
    if (QFileInfo::exists(alvo))
        return false;
    return QFile::copy(fonte, JuntarCaminho({pastaDestino, QFileInfo(fonte).fileName()}));
}

// Recomputes the digest from the copy on disk, so it proves what was written and not what was
// meant to be written. Both values are logged before the verdict; an unreadable copy shows an
// empty destination.
bool TBaseDados::CompararHashXml(const QString& arquivo, const QString& esperado)
{
    const Resultado<QString> h = CalcularHashXml(JuntarCaminho({Conversao(), arquivo}));
    const QString calculado = h ? h.Valor() : QString();
    Log(ROTINA_MIGRACAO, QStringLiteral("Hashs comparados"),
        QStringLiteral("Origem: ") + esperado + QStringLiteral(">>Destino: ") + calculado);
    // The test of h comes first so that a copy that could not be read counts as different whatever
    // value was expected.
    return h && calculado == esperado;
}

// Two kinds of failure leave this method. An original that cannot be read throws TErroMigracao,
// whereas a copy that cannot be made or does not match sets FErroDescricao and returns Recusada or
// Diferente, which leaves the decision to the caller. On each return, hash already holds the
// digest of the original.
TBaseDados::ECopia TBaseDados::ProvarCopia(const QString& rotina, const QString& nome,
                                           const QString& pasta, const QString& arquivo, int slot,
                                           QString& hash)
{
    const QString caminho = ResolverCaminho(JuntarCaminho({pasta, arquivo}));
    const QString detalheCopia = QStringLiteral("Origem: ") + Nativo(caminho)
                                 + QStringLiteral(">>Destino: ") + Nativo(Conversao());
    Log(rotina, QStringLiteral("Calculando hash do arquivo ") + nome, Nativo(caminho));
    const Resultado<QString> h = CalcularHashXml(caminho);
    if (!h)
        throw TErroMigracao{h.Erro()};
    // The digest is handed back before any copying, so the caller has it even when the copy is
    // refused. A negative slot means that the file has no entry in FXmlHash; a slot past the
    // array's 16 entries would throw from at().
    hash = h.Valor();
    if (slot >= 0)
        FXmlHash.at(size_t(slot)) = hash;
    Log(rotina, QStringLiteral("Hash do arquivo ") + nome + QStringLiteral(" calculado"),
        Nativo(caminho) + QStringLiteral(">>") + hash);

    OnProgresso(QStringLiteral("Copiando arquivo ") + nome, 0, 0);
    Log(rotina, QStringLiteral("Copiando o arquivo ") + nome, detalheCopia);
    if (!CopiarArquivosXml(arquivo, pasta, Conversao())) {
        // A copy left by an earlier attempt on the same folder: proved when it has the same
        // digest as the file, never overwritten.
        const QString existente =
            ResolverCaminho(JuntarCaminho({Conversao(), QFileInfo(caminho).fileName()}));
        // Distinguishes why the copy was refused: a readable file in Conversao gives a digest to
        // compare, anything else becomes a failure and ends in the last branch, Recusada.
        const Resultado<QString> he = QFileInfo(existente).isFile()
                                          ? CalcularHashXml(existente)
                                          : Resultado<QString>::Falha(QString());
        // An equal digest does not return here. Control falls through to the common comparison at
        // the end, so a reused copy passes the same check and leaves the same log lines as a fresh
        // one.
        if (he && he.Valor() == hash) {
            Log(rotina,
                QStringLiteral("Cópia já existente do arquivo ") + nome
                    + QStringLiteral(" tem o mesmo hash; aproveitada"),
                detalheCopia);
        } else if (he) {
            // The file changed since that copy (corrected by the office before a new attempt):
            // the earlier copy stays as it is and this one goes beside it under a number.
            const QFileInfo fi(caminho);
            QString numerada;
            // Takes the first free number from 1 to 999. For Simulacao.xml with Simulacao.1.xml
            // already present, n = 1 is skipped and n = 2 gives Simulacao.2.xml. With no number
            // free, numerada stays empty and the copy counts as refused.
            for (int n = 1; n < 1000 && numerada.isEmpty(); ++n) {
                const QString candidata = JuntarCaminho(
                    {Conversao(),
                     fi.completeBaseName() + QStringLiteral(".%1.").arg(n) + fi.suffix()});
                if (!QFileInfo::exists(ResolverCaminho(candidata)))
                    numerada = candidata;
            }
            // The digest is taken only if a name was found and the copy succeeded, so the test
            // below covers three failures at once: no free name, a failed copy and a copy that
            // cannot be read back.
            const Resultado<QString> hn = !numerada.isEmpty() && QFile::copy(caminho, numerada)
                                              ? CalcularHashXml(numerada)
                                              : Resultado<QString>::Falha(QString());
            if (!hn) {
                FErroDescricao = QStringLiteral("Não foi possível copiar o arquivo ") + nome
                                 + QStringLiteral(" para o seu destino.");
                return ECopia::Recusada;
            }
            Log(rotina,
                QStringLiteral("Cópia anterior do arquivo ") + nome
                    + QStringLiteral(" difere do arquivo; mantida, e nova cópia gravada"),
                Nativo(existente) + QStringLiteral(">>") + Nativo(numerada));
            Log(rotina, QStringLiteral("Hashs comparados"),
                QStringLiteral("Origem: ") + hash + QStringLiteral(">>Destino: ") + hn.Valor());
            // Compared here and not through the final step, because that step looks for the copy
            // under the original's own name and would find the older, different one.
            if (hn.Valor() != hash) {
                FErroDescricao = QStringLiteral("A cópia do arquivo ") + nome
                                 + QStringLiteral(" não está integra. O processo foi abortado.");
                return ECopia::Diferente;
            }
            Log(rotina, QStringLiteral("Comparação realizada com sucesso"), detalheCopia);
            return ECopia::Provada;
        } else {
            FErroDescricao = QStringLiteral("Não foi possível copiar o arquivo ") + nome
                             + QStringLiteral(" para o seu destino.");
            return ECopia::Recusada;
        }
    } else {
        Log(rotina, QStringLiteral("Arquivo ") + nome + QStringLiteral(" copiado com sucesso"),
            detalheCopia);
    }
    OnProgresso(QStringLiteral("Verificando a integridade do arquivo ") + nome
                    + QStringLiteral(" copiado"),
                0, 0);
    Log(rotina, QStringLiteral("Comparando o Hash do arquivo original com a copia"), detalheCopia);
    // Passes the name as it stands on disk, since that is the name CopiarArquivosXml gave the
    // copy; the requested name may differ from it in letter case.
    if (!CompararHashXml(QFileInfo(caminho).fileName(), hash)) {
        FErroDescricao = QStringLiteral("A cópia do arquivo ") + nome
                         + QStringLiteral(" não está integra. O processo foi abortado.");
        return ECopia::Diferente;
    }
    Log(rotina, QStringLiteral("Comparação realizada com sucesso"), detalheCopia);
    return ECopia::Provada;
}

// Only queues the file. MigrarDados works through the queue after the commit and empties it on
// failure, so no store file disappears while its rows could still be undone.
void TBaseDados::ApagarDepois(const QString& caminho, const QString& rotina, const QString& nome)
{
    FApagar << TApagar{caminho, rotina, nome};
}

// Hands out an index and not a reference, because a later append may move the list's elements. The
// index holds until the next MigrarDados, which clears the list at its start.
int TBaseDados::NovaContagem(const QString& arquivo)
{
    FContagens << TContagem{arquivo, 0, 0, false};
    return int(FContagens.size()) - 1;
}

// Three outcomes for the caller: an empty string when nothing had to be done, the new path when
// the file was moved, and a failure when it had to be moved but could not be. A missing file
// belongs to the first case.
Resultado<QString> TBaseDados::PorDeLadoBancoVazio(Tdm& dados, const QString& caminho,
                                                   EConexao conexao)
{
    const QFileInfo banco(caminho);
    const QFileInfo wal(caminho + QStringLiteral("-wal"));
    // A -wal file with content may hold committed pages that have not yet reached the main file,
    // so a main file of 0 bytes beside it is left alone. A missing or empty -wal does not prevent
    // the move.
    if (!banco.isFile() || banco.size() != 0 || (wal.exists() && wal.size() != 0))
        return QString();
    // Closed before the rename: Windows normally refuses to rename a database that is open, and
    // elsewhere the connection would go on using the moved file.
    dados.Fechar(conexao);
    const QString base = caminho + QStringLiteral(".vazio.")
                         + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    QString deLado = base;
    // Covers a second move within the same second: if the stamped name is taken, "-1" is appended
    // to it, then "-2", and so on until a name is free.
    for (int n = 1; QFileInfo::exists(deLado); ++n)
        deLado = base + QStringLiteral("-%1").arg(n);
    if (!QFile::rename(caminho, deLado)) {
        const QString erro = QStringLiteral("O banco de dados \"%1\" está vazio (0 bytes) e não "
                                            "pôde ser guardado à parte para que um novo seja "
                                            "criado.")
                                 .arg(Nativo(caminho));
        RegistrarLog(VERIFICACAO, QStringLiteral("Banco de dados vazio não guardado à parte"),
                     erro);
        return Resultado<QString>::Falha(erro);
    }
    // SQLite finds these companions by the database's name, so leftovers would be taken for those
    // of the new database. They move under the same new base name and stay paired with the file
    // they belong to.
    for (const char* sufixo : {"-wal", "-shm"}) {
        const QString companheiro = caminho + QLatin1String(sufixo);
        if (QFileInfo::exists(companheiro))
            QFile::rename(companheiro, deLado + QLatin1String(sufixo));
    }
    RegistrarLog(VERIFICACAO,
                 QStringLiteral("Banco de dados vazio (0 bytes) guardado à parte; uma nova "
                                "base de dados será criada"),
                 Nativo(caminho) + QStringLiteral(">>") + Nativo(deLado));
    return deLado;
}

QString TBaseDados::AvisoBancoVazio(const QString& caminho, const QString& deLado)
{
    return QStringLiteral("O banco de dados \"%1\" estava vazio (0 bytes). O arquivo vazio foi "
                          "guardado como \"%2\" e um novo banco de dados foi criado.")
        .arg(Nativo(caminho), Nativo(deLado));
}

// Runs in stages: put an empty database aside, create a missing one or notice a pending migration,
// migrate if called for, then log the outcome. A database that exists with no pending marker
// enters neither branch and ends as a success without being opened here. FErroDescricao keeps the
// technical reason and mensagem the text returned to the user.
ResultadoSimples TBaseDados::VerificarBaseDados()
{
    FErroDescricao.clear();
    FAviso.clear();
    OnProgresso(QStringLiteral("Verificando se base de dados existe."), 0, 0);
    Log(VERIFICACAO, QStringLiteral("Inicio da verificação da base de dados"));

    const QString caminho = FExercicio.CaminhoBanco();
    const QString detalhe = QStringLiteral("QSQLITE>>") + Nativo(caminho);
    // Both stores are needed for a migration, since MigrarDados commits only when groups and
    // taxpayers both succeed. One alone is treated like none.
    const bool grupo = QFileInfo(Dados(QStringLiteral("Grupo.xml"))).isFile();
    const bool contribuinte = QFileInfo(Dados(QStringLiteral("Contribuinte.xml"))).isFile();
    bool resultado = true;
    bool migrar = false;
    QString mensagem;

    // Has to come before the existence test: once the empty file has been moved,
    // VerificarSeBaseExiste reports it missing and the creation branch runs as for a new year.
    const Resultado<QString> vazio =
        PorDeLadoBancoVazio(FExercicio.Dados(), caminho, EConexao::cn);
    QString avisoVazio;
    if (vazio && !vazio.Valor().isEmpty())
        avisoVazio = AvisoBancoVazio(caminho, vazio.Valor());
    if (!vazio) {
        FErroDescricao = vazio.Erro();
        mensagem = vazio.Erro();
        resultado = false;
    } else if (!VerificarSeBaseExiste()) {
        // Another process takes this file as the sign that a database is being made.
        GravarArquivoAtomico(CaminhoMarcaCriacao(), QByteArray());
        OnProgresso(QStringLiteral("Criando a base de dados."), 0, 0);
        Log(VERIFICACAO, QStringLiteral("Inicio da criação da base de dados"), detalhe);
        const ResultadoSimples criado = FExercicio.Dados().CriarBancoAnual(caminho);
        if (!criado) {
            FErroDescricao = QStringLiteral("Não foi possível criar a base de dados devido ao "
                                            "erro ")
                             + criado.Erro();
            Log(VERIFICACAO, QStringLiteral("Criação da base de dados falhou (1)"),
                FErroDescricao);
            resultado = false;
        } else if (!ConnectDatabase()) {
            // ConnectDatabase has just stored its reason in FErroDescricao, so the prefix is put
            // in front of it and not in its place.
            FErroDescricao = QStringLiteral("Não foi possível acessar a base de dados devido ao "
                                            "erro ")
                             + FErroDescricao;
            Log(VERIFICACAO, QStringLiteral("Criação da base de dados falhou (2)"),
                FErroDescricao);
            resultado = false;
        } else {
            Log(VERIFICACAO, QStringLiteral("Base de dados criada com sucesso"), detalhe);
            OnProgresso(QStringLiteral("Criando a estrutura da base de dados."), 0, 0);
            Log(VERIFICACAO, QStringLiteral("Inicio da criação da estrutura da base de dados"),
                detalhe);
            if (grupo && contribuinte) {
                Log(VERIFICACAO, QStringLiteral("Estrutura da base de dados criada com sucesso"),
                    detalhe);
                migrar = true;
            } else {
                Log(VERIFICACAO, QStringLiteral("Nova instalação, migração não necessaria."));
            }
        }
        if (!resultado)
            mensagem = FErroDescricao;
    } else if (QFileInfo(CaminhoMarcaPendente(FExercicio.Pasta())).isFile()) {
        // A migration that failed at an earlier start runs again.
        if (grupo && contribuinte) {
            GravarArquivoAtomico(CaminhoMarcaCriacao(), QByteArray());
            Log(VERIFICACAO, QStringLiteral("Migração pendente de uma inicialização anterior"),
                Nativo(CaminhoMarcaPendente(FExercicio.Pasta())));
            migrar = true;
        } else {
            // Without both stores there is nothing left to migrate. Leaving the marker would bring
            // every later start back to this branch.
            Log(VERIFICACAO,
                QStringLiteral("Migração pendente sem os arquivos grupo.xml e "
                               "contribuinte.xml; marca removida"),
                Nativo(CaminhoMarcaPendente(FExercicio.Pasta())));
            QFile::remove(CaminhoMarcaPendente(FExercicio.Pasta()));
        }
    }

    // Reached with migrar set from two sides: a database just created beside old stores, or an
    // existing one whose earlier migration left its marker.
    if (migrar) {
        // Written before the first row: a failure, or a stop half-way, leaves it behind.
        GravarArquivoAtomico(CaminhoMarcaPendente(FExercicio.Pasta()),
                             QByteArray("Migração dos arquivos XML ainda não concluída; ela "
                                        "será feita na próxima inicialização.\r\n"));
        OnProgresso(QStringLiteral("Migrando os dados dos XML para a nova base de dados."), 0, 0);
        Log(VERIFICACAO, QStringLiteral("Inicio da migração dos dados."), detalhe);
        if (MigrarDados()) {
            // The description is logged even on success because MigrarDados puts back the text
            // left by the taxpayer store, which need not be empty. It is then cleared so that
            // ErroDescricao() reports nothing after a good run.
            Log(VERIFICACAO, QStringLiteral("Migração dos dados realizada com sucesso."),
                FErroDescricao);
            FErroDescricao.clear();
            FAviso = AvisoMigracao();
        } else {
            FErroDescricao = QStringLiteral("Não foi possível efetuar a migração de dados devido "
                                            "ao erro ")
                             + FErroDescricao;
            Log(VERIFICACAO, QStringLiteral("Migração dos dados falhou."), FErroDescricao);
            // Must follow the assignment above, because the message embeds FErroDescricao with its
            // prefix already in place.
            mensagem = MensagemFalhaMigracao();
            resultado = false;
        }
    }

    if (resultado) {
        Log(VERIFICACAO, QStringLiteral("Fim da verificação da base de dados"),
            QStringLiteral("Verificação OK"));
        OnProgresso(QStringLiteral("Verificação concluída com sucesso."), 0, 0);
    } else {
        Log(VERIFICACAO, QStringLiteral("Fim da verificação da base de dados"),
            QStringLiteral("Verificação com falha"));
        OnProgresso(QStringLiteral("Verificação concluída com falha."), 0, 0);
    }
    DisconnectDatabase();
    if (!resultado)
        return ResultadoSimples::Falha(mensagem);
    // Both notices can arise in one run, when an empty database was replaced and old stores were
    // then migrated. They are joined by a blank line, the empty-file notice first, since that
    // happened first.
    if (!avisoVazio.isEmpty())
        FAviso = FAviso.isEmpty() ? avisoVazio : avisoVazio + QStringLiteral("\n\n") + FAviso;
    return ResultadoSimples();
}

// Both values are inserted by a single arg call, so a percent sign followed by a digit inside the
// error text is not mistaken for the second placeholder.
QString TBaseDados::MensagemFalhaMigracao() const
{
    return QStringLiteral("A migração dos dados antigos (arquivos XML) para a nova base de "
                          "dados falhou e foi desfeita; os arquivos XML foram mantidos na pasta "
                          "Dados.\n\n%1\n\nVerifique o arquivo de log \"%2\". A migração será "
                          "feita novamente na próxima inicialização do sistema.")
        .arg(FErroDescricao, ArquivoLogDeHoje());
}

// Lists a store if its file stayed or at least one record was left out. A store with 120 rows
// written, 0 left out and its file not kept adds no line; with 3 left out it reads "120
// registro(s) migrado(s), 3 não migrado(s)". With no lines the result is empty, which callers read
// as nothing to tell.
QString TBaseDados::AvisoMigracao() const
{
    QStringList mantidos;
    for (const TContagem& c : std::as_const(FContagens)) {
        if (c.FMantido || c.FIgnorados > 0)
            mantidos << QStringLiteral("%1: %2 registro(s) migrado(s), %3 não migrado(s)")
                            .arg(c.FArquivo)
                            .arg(c.FMigrados)
                            .arg(c.FIgnorados);
    }
    if (mantidos.isEmpty())
        return QString();
    return QStringLiteral("A migração dos dados antigos (arquivos XML) foi concluída, mas alguns "
                          "registros não puderam ser migrados. Os arquivos abaixo foram mantidos "
                          "em seus lugares e têm cópia na pasta Dados\\Conversao:\n\n%1\n\nOs "
                          "motivos estão no arquivo de log \"%2\".")
        .arg(mantidos.join(u'\n'), ArquivoLogDeHoje());
}

// One store of the driver's table: the log lines around its migration (the detail is the
// store's path under the exercise's Dados folder; none when empty) and the migration itself.
struct TBaseDados::TPassoMigracao
{
    // The texts are plain UTF-8 literals, converted with fromUtf8 in MigrarArquivo when they are
    // logged.
    const char* FInicio;
    const char* FFim;
    // Serves the log only. No file is opened through it, which is why the analysis entry can hold
    // a pattern instead of a real name.
    const char* FArquivo;
    // Pointer to the member that does the work; MigrarArquivo calls it on the current object.
    bool (TBaseDados::*FMigrar)();
};

namespace {

using TPassoMigracao = TBaseDados::TPassoMigracao;

// The stores that follow a migrated taxpayer store, in their order.
const TPassoMigracao PASSOS_DEPENDENTES[] = {
    {"Inicio da migração de dados de análise contidas no arquivo a???????????.xml",
     "Fim da migração de dados da análise do caixa", "A???????????.xml",
     &TBaseDados::MigrarAnaliseCaixaXml},
    {"Inicio da migração de dados de unificação de declarações (simulacao.xml)",
     "Fim da migração de dados de unificação de declarações (simulacao.xml)", "Simulacao.xml",
     &TBaseDados::MigrarSimulacaoXml},
    {"Inicio da migração de dados de unificação de declarações (simulacao.xml)",
     "Fim da migração de dados de unificação de declarações (simulacao.xml)", "Simulacao.xml",
     &TBaseDados::MigrarCentralSimulacao},
    {"Inicio da migração de dados de análise contidas no arquivo anotacao.xml",
     "Fim da migração de dados da anotações", "Anotacao.xml", &TBaseDados::MigrarAnotacaoXml},
    {"Inicio da migração de dados de pendências contidas no arquivo pendencia.xml",
     "Fim da migração de dados de pendências", "Pendencia.xml", &TBaseDados::MigrarPendenciaXml},
    {"Inicio da migração de dados de compromissos contidos no arquivo agenda.xml",
     "Fim da migração de dados de compromissos", "Agenda.xml", &TBaseDados::MigrarAgendaXml},
};

// Kept apart from the table because its result decides whether anything else runs at all.
const TPassoMigracao PASSO_GRUPOS{"Inicio da migração de dados do grupo.xml",
                                  "Fim da migração de dados do grupo.xml", "grupo.xml",
                                  &TBaseDados::MigrarGrupoXml};
const TPassoMigracao PASSO_CONTRIBUINTES{"Inicio da migração de dados do contribuinte.xml",
                                         "Fim da migração de dados do contribuinte.xml",
                                         "contribuinte.xml", &TBaseDados::MigrarContribuinteXml};
// The empty file name makes MigrarArquivo log its lines without a path. This step stands outside
// the dependent table because it does not need the taxpayers.
const TPassoMigracao PASSO_PRECOS{"Inicio da migração de dados da tabela de preço (Preco.xml)",
                                  "Fim da migração de dados da tabela de preço (Preco.xml)", "",
                                  &TBaseDados::MigrarPrecoXml};

}   // namespace

// Groups and taxpayers decide the outcome. If Agenda returns false after both succeeded, the rest
// is still committed; if the taxpayers fail, prices already written are lost with the others. A
// TErroMigracao that arrives here from any store, even a dependent one, fails the whole run.
bool TBaseDados::MigrarDados()
{
    FContagens.clear();
    FApagar.clear();
    bool resultado = false;
    try {
        QSqlDatabase db = Banco();
        // Lives inside the try block, so on failure it goes out of scope without Confirmar before
        // the clean-up below starts. Being declared after db, it is also destroyed before it.
        TTransacao transacao(db);
        if (!transacao.Inicio())
            throw TErroMigracao{transacao.Inicio().Erro()};
        bool grupo = false;
        bool contribuinte = false;
        grupo = MigrarArquivo(PASSO_GRUPOS);
        // Saved because FErroDescricao is shared by all the stores. What is reported must be the
        // reason given by the groups or the taxpayers, not a text left by a later step.
        QString erroGrupoContribuinte = FErroDescricao;
        if (grupo) {
            ExecutarMigracao();
            // ExecutarMigracao returns nothing; the taxpayer result comes back through its slot in
            // FXmlMigrado. If the groups failed, the slot is not consulted and contribuinte stays
            // false.
            contribuinte = FXmlMigrado.at(kContribuinte);
            erroGrupoContribuinte = FErroDescricao;
        }
        resultado = grupo && contribuinte;
        FErroDescricao = erroGrupoContribuinte;
        if (resultado) {
            const ResultadoSimples ok = transacao.Confirmar();
            if (!ok) {
                FErroDescricao = ok.Erro();
                resultado = false;
            }
        }
    } catch (const TErroMigracao& e) {
        // Appended, not replaced, since a store may have left a description before throwing: "A"
        // and a thrown "B" give "A|B". With nothing before it the text is "|B".
        FErroDescricao = FErroDescricao + QStringLiteral("|") + e.FMensagem;
        resultado = false;
    }
    if (!resultado) {
        FApagar.clear();
        Log(ROTINA_MIGRACAO,
            QStringLiteral("Migração desfeita: nenhum registro foi gravado e os "
                           "arquivos XML foram mantidos"),
            FErroDescricao);
        // The tally has to agree with the undone transaction: rows counted while the stores ran no
        // longer exist, and each file is still in its place.
        for (TContagem& c : FContagens) {
            c.FMigrados = 0;
            c.FMantido = true;
        }
        return false;
    }
    // The rows are in: the marker goes first, then the migrated files.
    QFile::remove(CaminhoMarcaPendente(FExercicio.Pasta()));
    // Deleting after the marker is gone means that a stop in the middle leaves some old files
    // behind but does not make the next start import rows that are already committed. A file that
    // cannot be deleted is logged and does not turn the migration into a failure.
    for (const TApagar& a : std::as_const(FApagar)) {
        Log(a.FRotina, QStringLiteral("Excluindo arquivo ") + a.FNome, Nativo(a.FCaminho));
        if (QFile::remove(a.FCaminho)) {
            Log(a.FRotina, QStringLiteral("Arquivo ") + a.FNome + QStringLiteral(" excluído"),
                Nativo(a.FCaminho));
        } else {
            Log(a.FRotina,
                QStringLiteral("Não foi possível excluir o arquivo ") + a.FNome
                    + QStringLiteral("."),
                Nativo(a.FCaminho));
        }
    }
    FApagar.clear();
    for (const TContagem& c : std::as_const(FContagens)) {
        Log(ROTINA_MIGRACAO, QStringLiteral("Resumo da migração do arquivo ") + c.FArquivo,
            QStringLiteral("Migrados: %1>>Não migrados: %2>>%3")
                .arg(c.FMigrados)
                .arg(c.FIgnorados)
                .arg(c.FMantido ? QStringLiteral("Arquivo mantido")
                                : QStringLiteral("Arquivo excluído")));
    }
    return true;
}

// The prologue every store shares in the driver: its start line, its migration, its end line.
bool TBaseDados::MigrarArquivo(const TPassoMigracao& passo)
{
    // The detail is built once so that the start and end lines carry the same path. An empty name
    // gives an empty detail instead of the bare Dados folder.
    const QString detalhe =
        *passo.FArquivo ? Nativo(JuntarCaminho(
            {FExercicio.Pasta(), QStringLiteral("Dados"), QString::fromUtf8(passo.FArquivo)}))
                        : QString();
    Log(ROTINA_MIGRACAO, QString::fromUtf8(passo.FInicio), detalhe);
    // The end line is written whether the step returned true or false, so it marks the end of the
    // step and not its success. After an exception it is missing, which shows in the log where the
    // run broke off.
    const bool r = (this->*passo.FMigrar)();
    Log(ROTINA_MIGRACAO, QString::fromUtf8(passo.FFim), detalhe);
    return r;
}

// The stores after the groups, in their order. The taxpayer result decides whether the
// analyses, simulations, notes, pending items and agenda run; the prices run in any case.
void TBaseDados::ExecutarMigracao()
{
    const bool contribuinte = MigrarArquivo(PASSO_CONTRIBUINTES);
    // Taken before the other steps can overwrite the shared description, and restored at the end
    // for MigrarDados to read.
    const QString erroContribuinte = FErroDescricao;
    if (contribuinte) {
        // The results are ignored on purpose of the flow: a dependent store that returns false
        // does not stop the ones after it and does not prevent the commit.
        for (const TPassoMigracao& passo : PASSOS_DEPENDENTES)
            MigrarArquivo(passo);
    }
    MigrarArquivo(PASSO_PRECOS);
    FErroDescricao = erroContribuinte;
}

// Like the forwarders below, it builds a short-lived worker around this object. The worker is gone
// when the call returns, so whatever must last, such as tallies, digests and files to delete, has
// to be kept in TBaseDados.
bool TBaseDados::MigrarGrupoXml()
{
    return TMigracaoGrupo(*this).Migrar();
}

bool TBaseDados::MigrarContribuinteXml()
{
    return TMigracaoContribuinte(*this).Migrar();
}

bool TBaseDados::MigrarAnaliseCaixaXml()
{
    return TMigracaoAnaliseCaixa(*this).Migrar();
}

bool TBaseDados::MigrarSimulacaoXml()
{
    return TMigracaoUnificacao(*this).Migrar();
}

// Runs directly after MigrarSimulacaoXml, and both are logged under Simulacao.xml with the same
// texts. In the log the two can be told apart only by their order.
bool TBaseDados::MigrarCentralSimulacao()
{
    return TMigracaoCentralSimulacao(*this).Migrar();
}

bool TBaseDados::MigrarAnotacaoXml()
{
    return TMigracaoAnotacao(*this).Migrar();
}

bool TBaseDados::MigrarPendenciaXml()
{
    return TMigracaoPendencia(*this).Migrar();
}

bool TBaseDados::MigrarAgendaXml()
{
    return TMigracaoAgenda(*this).Migrar();
}

bool TBaseDados::MigrarPrecoXml()
{
    return TMigracaoPreco(*this).Migrar();
}

// This and the next two methods handle a single taxpayer, given by id and cpf, and not a whole
// store. Each call builds its own worker, so nothing held in the worker carries over from one call
// to the next.
bool TBaseDados::MigrarSimulacaoCaixa(qint64 contribuinteId, const QString& cpf)
{
    return TMigracaoCentralSimulacao(*this).MigrarSimulacaoCaixa(contribuinteId, cpf);
}

bool TBaseDados::MigrarFontePagadora(qint64 contribuinteId, const QString& cpf)
{
    return TMigracaoCentralSimulacao(*this).MigrarFontePagadora(contribuinteId, cpf);
}

bool TBaseDados::MigrarImoveis(qint64 contribuinteId, const QString& cpf)
{
    return TMigracaoCentralSimulacao(*this).MigrarImoveis(contribuinteId, cpf);
}
