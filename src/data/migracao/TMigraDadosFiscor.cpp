// The year-to-year copy of the yearly database and its companion files.

#include "TMigraDadosFiscor.h"

#include "ImportacaoBancoAdm.h"

#include <data/SondagemEsquema.h>
#include <data/TBaseDados.h>
#include <data/TTransacao.h>
#include <data/TemporariosBanco.h>

#include <common/Log.h>
#include <platform/CaminhoArquivo.h>
#include <platform/GravacaoSegura.h>
#include <platform/RaizInstalacao.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Copies the previous year's SQLite database into the active year's folder, adapts the copy, and
// then brings over companion files. ExecutaMigracao drives it: CopiaDB writes a snapshot under a
// temporary name and points FConnection at it, the table steps work on that snapshot through
// FConnection, and a rename gives it its final name. FTemporario and the path set for FConnection
// are the state these steps share, so they must change together; DescartarTemporario undoes both
// when a run is abandoned.
const QString ORIGEM = QStringLiteral("CopiaDBFiscor");

QString Nativo(const QString& caminho)
{
    return QDir::toNativeSeparators(caminho);
}

void Log(const QString& passo, const QString& detalhe = QString())
{
    RegistrarLog(ORIGEM, passo, detalhe);
}

QString PastaAno(int ano, const QString& sub)
{
    // The trailing slash lets callers append a file name directly: year 2023 with "Dados" gives
    // the installation root followed by /2023/Dados/.
    return ResolverCaminho(JuntarCaminho({RaizInstalacao(), QString::number(ano), sub}))
           + QLatin1Char('/');
}

void ApagarComCompanheiros(const QString& caminho)
{
    // The empty suffix is the database itself; the others are SQLite's side files. A journal or
    // WAL left behind could be applied to a later database of the same name. Removing a file that
    // is not there just returns false.
    for (const QString& sufixo :
         {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
        QFile::remove(caminho + sufixo);
}

// Column types that the database layer reads as a 32-bit integer.
bool TipoInteiro32(QString tipo)
{
    // Declared types are free text in SQLite, so case, spaces and a length are dropped first: "
    // Integer (10) " becomes "INTEGER (10)", then "INTEGER", and is accepted. "BIGINT" and "TEXT"
    // are not.
    tipo = tipo.trimmed().toUpper();
    const qsizetype parentese = tipo.indexOf(QLatin1Char('('));
    if (parentese >= 0)
        tipo = tipo.left(parentese).trimmed();
    return tipo == QLatin1String("INT") || tipo == QLatin1String("INTEGER")
           || tipo == QLatin1String("MEDIUMINT");
}

}   // namespace

Resultado<TMigraDadosFiscor> TMigraDadosFiscor::Create(Tdm& dados, EConexao conexao,
                                                       const QString& anoAtivo)
{
    bool ok = false;
    const int ano = anoAtivo.toInt(&ok);
    // toInt also returns 0 for text that is no number, so ok tells "abc" from "0"; both are
    // refused here, as is an empty year.
    if (anoAtivo.isEmpty() || !ok || ano == 0)
        return Resultado<TMigraDadosFiscor>::Falha(
            QStringLiteral("Atenção o parametro AAnoAtivo do constructor não foi passado ou "
                           "esta com um valor inválido."));
    return TMigraDadosFiscor(dados, conexao, ano);
}

QString TMigraDadosFiscor::CaminhoDadosFiscorAnoAtual() const
{
    return PastaAno(FAnoAtual, QStringLiteral("Dados"));
}

QString TMigraDadosFiscor::CaminhoDadosFiscorAnterior() const
{
    return PastaAno(GetAnoCopiaAnterior(), QStringLiteral("Dados"));
}

QString TMigraDadosFiscor::CaminhoEmailFiscorAnoAtual() const
{
    return PastaAno(FAnoAtual, QStringLiteral("EMAIL"));
}

QString TMigraDadosFiscor::CaminhoEmailFiscorAnterior() const
{
    return PastaAno(GetAnoCopiaAnterior(), QStringLiteral("EMAIL"));
}

bool TMigraDadosFiscor::PodeAtualizar() const
{
    // The source must be a regular file, while anything at all under the destination name, even a
    // folder, blocks the copy. An existing database of the year is therefore never replaced.
    return QFileInfo(ResolverCaminho(CaminhoBancoFiscorAnterior() + QStringLiteral("Fiscor.adb")))
               .isFile()
           && !QFileInfo::exists(
               ResolverCaminho(CaminhoBancoFiscorAnoAtual() + QStringLiteral("Fiscor.adb")));
}

// True means the year's database was made, false that there was nothing to copy or the copy was
// given up without an error for the user, and a failure carries the message to show. The order of
// the steps matters: all changes to tables happen on the temporary file, before it gets the final
// name.
Resultado<bool> TMigraDadosFiscor::ExecutaMigracao()
{
    // A copy killed half-way at an earlier start left its temporary database here.
    RemoverTemporariosAbandonados(CaminhoBancoFiscorAnoAtual() + QStringLiteral("Fiscor.adb"),
                                  QStringLiteral("copiando"));
    if (!PodeAtualizar())
        return false;
    // Written only after PodeAtualizar agrees, so a start with nothing to copy does not get this
    // far. A marker that cannot be written does not stop the copy.
    GravarArquivoAtomico(TBaseDados::CaminhoMarcaCriacao(), QByteArray());
    // Discards the temporary before building the failure, so FConnection no longer points at a
    // file that is gone.
    const auto falha = [this](const QString& causa) {
        DescartarTemporario();
        Log(QStringLiteral("Cópia da base de dados falhou"), causa);
        return Resultado<bool>::Falha(
            QStringLiteral("Ocorreu um problema ao copiar a base de dados\r\n") + causa);
    };

    const Resultado<bool> copia = CopiaDB();
    if (!copia)
        return falha(copia.Erro());
    // A false here is not an error: CopiaDB found no source or no folder and has created no
    // temporary.
    if (!copia.Valor())
        return false;
    if (!ZeraTabelasFiscor()) {
        DescartarTemporario();
        return false;
    }
    // An incomplete ANOBASE update is only logged; unlike a failed snapshot, it does not cost the
    // user the whole copy.
    if (!AtualizaTabelasAnoBase())
        Log(QStringLiteral("Coluna ANOBASE não incluída em todas as tabelas; a cópia segue"),
            Nativo(FTemporario));
    LimparStatusDeclaracao();

    // The copy takes its name only now, complete; a database that appeared meanwhile stays.
    FDados->Fechar(FConnection);
    // FConnection is closed by now because Windows does not rename a file that is held open.
    const QString destino = CaminhoBancoFiscorAnoAtual() + QStringLiteral("Fiscor.adb");
    if (QFileInfo::exists(destino)) {
        DescartarTemporario();
        Log(QStringLiteral("Base de dados do ano já existe; cópia descartada"), Nativo(destino));
        return false;
    }
    // QFile::rename does not overwrite, so a database created between the check above and this
    // line is still kept and the run ends as a failure.
    if (!QFile::rename(FTemporario, destino))
        return falha(QStringLiteral("Não foi possível gravar o banco de dados \"%1\".")
                         .arg(Nativo(destino)));
    // The side files carry the temporary's name and would not follow the rename.
    QFile::remove(FTemporario + QStringLiteral("-wal"));
    QFile::remove(FTemporario + QStringLiteral("-shm"));
    // With the name cleared, a later DescartarTemporario does nothing and leaves the finished
    // database's connection alone.
    FTemporario.clear();
    ApontarConexao(destino);
    Log(QStringLiteral("Base de dados copiada do ano anterior"),
        Nativo(CaminhoBancoFiscorAnterior()) + QStringLiteral(">>") + Nativo(destino));

    // The database is made: the result says so whatever happens to the other files.
    CopiaArquivosAuxiliares();
    // Runs after the companion files, whether or not they were all copied, and only when the
    // database was made.
    if (FOnAfterMigrate)
        FOnAfterMigrate();
    return true;
}

Resultado<bool> TMigraDadosFiscor::CopiaDB()
{
    Prepare();
    const QString anterior =
        ResolverCaminho(CaminhoBancoFiscorAnterior() + QStringLiteral("Fiscor.adb"));
    if (!QFileInfo(anterior).isFile())
        return false;
    const QString pasta = CaminhoBancoFiscorAnoAtual();
    // The year's folder is not created here; without it the copy is skipped with a log line, not
    // reported as a failure.
    if (!QFileInfo(pasta).isDir()) {
        Log(QStringLiteral("Pasta da base de dados do ano não existe; cópia não realizada"),
            Nativo(pasta));
        return false;
    }
    // FTemporario is the only record of an earlier temporary, so that file must go before the name
    // is overwritten.
    DescartarTemporario();
    // The temporary sits in the destination folder, which keeps the final rename within one
    // volume.
    FTemporario =
        NomeTemporarioBanco(pasta + QStringLiteral("Fiscor.adb"), QStringLiteral("copiando"));

    // A read of the previous database: a consistent snapshot even while another workstation
    // writes to it.
    Tdm& d = *FDados;
    d.DefinirCaminho(EConexao::cnAnoAnterior, anterior);
    QString erro;
    {
        // The block ends the query and the database handle before the path of cnAnoAnterior is
        // reset below.
        const Resultado<QSqlDatabase> origem = d.Abrir(EConexao::cnAnoAnterior);
        if (!origem) {
            erro = origem.Erro();
        } else {
            QSqlQuery q(origem.Valor());
            // VACUUM INTO refuses a target that already has content, hence the new name. The path
            // is bound as a value, so quotes in a folder name need no escaping.
            q.prepare(QStringLiteral("VACUUM INTO ?"));
            q.addBindValue(FTemporario);
            if (!q.exec())
                erro = Tdm::MensagemErro(q.lastError(), origem.Valor());
        }
    }
    // Reset on success and on error alike, which is why the error is kept in erro and returned
    // only afterwards.
    d.DefinirCaminho(EConexao::cnAnoAnterior, QString());
    if (!erro.isEmpty())
        return Resultado<bool>::Falha(erro);
    // From here the statements sent through FConnection reach the temporary, not the year's final
    // path.
    ApontarConexao(FTemporario);
    return true;
}

bool TMigraDadosFiscor::CopiaArquivosAuxiliares()
{
    bool r = CopiaArquivosXML();
    if (r)
        r = CopiaArquivosRFT();
    if (r)
        r = CopiaArquivosEmail();
    return r;
}

bool TMigraDadosFiscor::CopiaArquivosXML()
{
    CopiarArquivos(CaminhoDadosFiscorAnterior(), CaminhoDadosFiscorAnoAtual(),
                   QStringLiteral("*.xml"));
    return true;
}

bool TMigraDadosFiscor::CopiaArquivosRFT()
{
    CopiarArquivos(CaminhoDadosFiscorAnterior(), CaminhoDadosFiscorAnoAtual(),
                   QStringLiteral("*.rtf"));
    return true;
}

bool TMigraDadosFiscor::CopiaArquivosEmail()
{
    CopiarArquivos(CaminhoEmailFiscorAnterior(), CaminhoEmailFiscorAnoAtual(),
                   QStringLiteral("*.dat"));
    CopiarArquivos(CaminhoDadosFiscorAnterior(), CaminhoDadosFiscorAnoAtual(),
                   QStringLiteral("*.rtf"));
    return true;
}

void TMigraDadosFiscor::ListarArquivos(const QString& pasta, const QString& mascara,
                                       QStringList& lista)
{
    for (const QString& nome : ListarComCuringa(pasta, mascara)) {
        // The mask can also match folders, which are left out. The list receives bare names, so
        // that the caller can join them to both source and destination.
        if (QFileInfo(QDir(pasta).filePath(nome)).isFile())
            lista.append(nome);
    }
}

void TMigraDadosFiscor::CopiarArquivos(const QString& origem, const QString& destino,
                                       const QString& mascara)
{
    QStringList nomes;
    ListarArquivos(origem, mascara, nomes);
    for (const QString& nome : std::as_const(nomes)) {
        const QString de = QDir(origem).filePath(nome);
        const QString para = QDir(destino).filePath(nome);
        QFile f(de);
        // An empty text means the file was copied. That is why a failed write without a reason
        // gets a fallback text below: otherwise it would go unlogged. One file's failure does not
        // stop the next.
        QString erro;
        if (!QFileInfo(destino).isDir())
            erro = QStringLiteral("pasta de destino não existe");
        else if (!f.open(QIODevice::ReadOnly))
            erro = f.errorString();
        else if (const ResultadoSimples gravacao =
                     GravarArquivoAtomico(ResolverCaminho(para), f.readAll());
                 !gravacao)
            erro =
                gravacao.Erro().isEmpty() ? QStringLiteral("falha na gravação") : gravacao.Erro();
        if (!erro.isEmpty())
            Log(QStringLiteral("Arquivo não copiado: ") + nome,
                Nativo(de) + QStringLiteral(">>") + Nativo(para) + QStringLiteral(" ") + erro);
    }
}

// Returns true even when the database does not open or the statement fails; the log is the only
// trace. One bad statement, such as a DELETE on a table that does not exist, thus does not
// interrupt the migration.
bool TMigraDadosFiscor::ExecCommand(const QString& sql)
{
    const Resultado<QSqlDatabase> db = FDados->Abrir(FConnection);
    if (!db) {
        Log(QStringLiteral("Comando não executado: ") + sql, db.Erro());
        return true;
    }
    QSqlQuery q(db.Valor());
    if (!q.exec(sql))
        Log(QStringLiteral("Comando não executado: ") + sql,
            Tdm::MensagemErro(q.lastError(), db.Valor()));
    return true;
}

bool TMigraDadosFiscor::ZeraTabelasFiscor()
{
    // Each table is emptied by its own statement, so a failure on one leaves the others to be
    // processed.
    for (const char* tabela :
         {"Agenda", "Alerta", "Honorario", "Log", "ProtocoloItem", "Protocolo"})
        ExecCommand(QStringLiteral("DELETE FROM ") + QLatin1String(tabela));
    return true;
}

bool TMigraDadosFiscor::AtualizaTabelasAnoBase()
{
    bool r = true;
    // The call stands left of && so that it runs for every table. If Doacao fails, r becomes
    // false, FontePagadora is still handled, and the result stays false.
    for (const char* tabela : {"Doacao", "FontePagadora", "Pendencia", "Preco"})
        r = AtualizaAnoBase(QLatin1String(tabela)) && r;
    return r;
}

void TMigraDadosFiscor::LimparStatusDeclaracao()
{
    // There is no WHERE: every taxpayer starts the new year with both statuses empty and Fechado
    // at 0.
    ExecCommand(QStringLiteral("UPDATE Contribuinte SET StatusReceita = NULL, "
                               "StatusEnvioCarta = NULL, Fechado = 0"));
}

bool TMigraDadosFiscor::AtualizaAnoBase(const QString& tabela)
{
    const Resultado<QSqlDatabase> db = FDados->Abrir(FConnection);
    if (!db) {
        Log(QStringLiteral("Coluna ANOBASE não verificada em ") + tabela, db.Erro());
        return false;
    }
    if (!TabelaExiste(db.Valor(), tabela)) {
        // The registry move takes these tables to the administration database on purpose.
        if (TabelasImportacaoAdm().contains(tabela, Qt::CaseInsensitive)) {
            Log(QStringLiteral("Tabela ") + tabela
                    + QStringLiteral(" fica no banco de administração; coluna ANOBASE não "
                                     "incluída no banco do ano"),
                Nativo(FDados->CaminhoBanco(FConnection)));
            // An expected absence counts as success; a table missing for another reason returns
            // false below.
            return true;
        }
        Log(QStringLiteral("Coluna ANOBASE não verificada em ") + tabela,
            QStringLiteral("a tabela não existe"));
        return false;
    }
    const QString nome = QLatin1Char('"') + tabela + QLatin1Char('"');
    // Three cases follow. Without the column it is added, and existing rows hold NULL. With a type
    // such as "TEXT", every row is set to the previous year, 2022 for instance. With "INT",
    // "INTEGER" or "MEDIUMINT" nothing is touched and the values stay.
    const std::optional<QString> tipo = TipoColuna(db.Valor(), tabela, QStringLiteral("ANOBASE"));
    if (!tipo) {
        ExecCommand(QStringLiteral("ALTER TABLE ") + nome + QStringLiteral(" ADD ANOBASE INT"));
    } else if (!TipoInteiro32(*tipo)) {
        ExecCommand(QStringLiteral("UPDATE ") + nome + QStringLiteral(" SET ANOBASE = ")
                    + QString::number(GetAnoCopiaAnterior()));
    }
    return true;
}

void TMigraDadosFiscor::ApontarConexao(const QString& caminho)
{
    Tdm& d = *FDados;
    // Clearing the path first makes CaminhoBanco answer with the connection's own default. An
    // explicit path is then set only when it differs, as with the temporary; a target equal to the
    // default leaves none behind.
    d.DefinirCaminho(FConnection, QString());
    if (QFileInfo(d.CaminhoBanco(FConnection)).absoluteFilePath()
        != QFileInfo(caminho).absoluteFilePath())
        d.DefinirCaminho(FConnection, caminho);
}

void TMigraDadosFiscor::DescartarTemporario()
{
    // Makes repeated calls harmless: with no temporary pending, neither files nor connection are
    // touched.
    if (FTemporario.isEmpty())
        return;
    // Closing comes first because Windows does not delete an open file. FTemporario is cleared
    // only after the removal, which needs the name, and the empty path returns FConnection to its
    // default.
    FDados->Fechar(FConnection);
    ApagarComCompanheiros(FTemporario);
    FTemporario.clear();
    FDados->DefinirCaminho(FConnection, QString());
}
