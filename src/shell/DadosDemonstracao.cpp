// The demonstration data of a fresh install root.

#include "DadosDemonstracao.h"

#include <common/Documentos.h>
#include <common/RotinasProcesso.h>
#include <data/AtualizacaoBanco.h>
#include <data/TParametros.h>
#include <data/Tdm.h>
#include <declaration/TDeclaracao.h>
#include <declaration/cadastro/TIdentificador.h>
#include <declaration/resumo/TResumo.h>
#include <declaration/resumo/TResumoCalculoImposto.h>
#include <declaration/resumo/TResumoIdentificadorDec.h>
#include <declaration/resumo/TResumoParcelamento.h>
#include <platform/CaminhoArquivo.h>
#include <platform/ConfiguracoesMaquina.h>
#include <platform/GravacaoSegura.h>
#include <platform/RaizInstalacao.h>
#include <registry/BancoRegistro.h>
#include <registry/TContribuinte.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringConverter>

namespace {

// Builds a set of invented data under the install root: tax program folders with a declaration per
// taxpayer, letter models, a script that plays the integrity tool, and databases that list the
// same people. Criar drives the work in order: files and settings, then databases, then the
// office's parameters and the taxpayer rows. The parallel lists of CPFs and names tie the parts
// together, since one position stands for the same person in the files, the index and the
// registry. An existing yearly database ends the run before anything is written.
const QString CPF_MODELO = QStringLiteral("111.444.777-35");
const QString EXERCICIO_MODELO = QStringLiteral("2025");

// Used wherever a name goes into XML text by hand; markup characters such as & or < would
// otherwise break the document.
QString Escapar(const QString& texto)
{
    return texto.toHtmlEscaped();
}

// The form of each demo declaration, the same in the index and in the declaration itself:
// "0" complete, "1" simplified (every second taxpayer).
QString TipoDeclaracao(int i)
{
    // Positions 1 and 3 are simplified, positions 0, 2 and 4 complete.
    return i % 2 ? QStringLiteral("1") : QStringLiteral("0");
}

// Writes the list of declarations that sits beside the taxpayers' folders. Its receipt and form
// must agree with those CriarProgramaReceita puts in each declaration, so both take them from the
// same functions.
ResultadoSimples GravarIndice(const QString& arquivo, const QString& exercicio)
{
    QString xml =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<declaracoes>\n");
    for (int i = 0; i < DadosDemonstracao::Cpfs().size(); ++i) {
        const QString cpf = DadosDemonstracao::Cpfs().at(i);
        const QString recibo = cpf == DadosDemonstracao::CpfTransmitido()
                                   ? DadosDemonstracao::ReciboTransmitido()
                                   : QStringLiteral("0000000000");
        // The five values go in through one arg call, which substitutes them in a single pass; a
        // percent sign inside a name is therefore not taken for a placeholder.
        xml += QStringLiteral("  <item cpf=\"%1\" nome=\"%2\" numReciboTransmitido=\"%3\" "
                              "tipoDeclaracao=\"%4\" declaracaoRetificadora=\"0\" "
                              "exercicio=\"%5\"/>\n")
                   .arg(FormatarCpf(cpf), Escapar(DadosDemonstracao::Nomes().at(i)), recibo,
                        TipoDeclaracao(i), exercicio);
    }
    xml += QStringLiteral("</declaracoes>\n");
    // The bytes must be Latin-1 because the XML header above declares ISO-8859-1; UTF-8 bytes
    // would garble accented names when read.
    const ResultadoSimples gravacao = GravarArquivoAtomico(arquivo, xml.toLatin1());
    if (!gravacao)
        return ResultadoSimples::Falha(gravacao.Erro());
    return {};
}

// The fake tax program of an exercise: the program's archive, a declaration per taxpayer (the
// model with the taxpayer's CPF, name and the exercise; the one who owes tax with the tax to pay
// in quotas) and the index. Gives the declaration files in the taxpayers' order.
Resultado<QStringList> CriarProgramaReceita(const QString& programas, const QByteArray& modelo,
                                            const QString& nomeModelo, const QString& exercicio)
{
    using R = Resultado<QStringList>;
    const QString programa = JuntarCaminho({programas, QStringLiteral("IRPF") + exercicio});
    const QString dados = JuntarCaminho({programa, QStringLiteral("aplicacao/dados")});
    // Creates the program folder along with the data folder, which the archive below needs in
    // order to be opened for writing.
    if (!QDir().mkpath(dados))
        return R::Falha(QStringLiteral("Não foi possível criar a pasta ") + dados);
    QFile jar(JuntarCaminho({programa, QStringLiteral("irpf.jar")}));
    // Opening for writing is enough to create the archive, and it empties one that is already
    // there.
    if (!jar.open(QIODevice::WriteOnly))
        return R::Falha(QStringLiteral("Não foi possível criar ") + jar.fileName());
    jar.close();
    QStringList arquivos;
    for (int i = 0; i < DadosDemonstracao::Cpfs().size(); ++i) {
        const QString cpf = DadosDemonstracao::Cpfs().at(i);
        const QString nome = DadosDemonstracao::Nomes().at(i);
        // Each taxpayer starts from a fresh copy of the model, so the replacements of one never
        // show up in the next.
        QString texto = QString::fromUtf8(modelo);
        texto.replace(CPF_MODELO, FormatarCpf(cpf));
        // Both names are escaped because the search runs over raw XML, where the model's name also
        // stands in its escaped form.
        texto.replace(Escapar(nomeModelo), Escapar(nome));
        // Replaces the whole attribute rather than the bare year, so other occurrences of 2025 in
        // the model, such as dates, stay. For 2024, exercicio="2025" becomes exercicio="2024".
        texto.replace(QStringLiteral("exercicio=\"%1\"").arg(EXERCICIO_MODELO),
                      QStringLiteral("exercicio=\"%1\"").arg(exercicio));
        const QString pasta = JuntarCaminho({dados, cpf});
        QDir().mkpath(pasta);
        // The tax program names a transmitted declaration after its receipt.
        const QString recibo = cpf == DadosDemonstracao::CpfTransmitido()
                                   ? DadosDemonstracao::ReciboTransmitido()
                                   : QStringLiteral("0000000000");
        // The second taxpayer's file ends in -2025123456.xml and the others in -0000000000.xml,
        // each in a folder named after the CPF's bare digits.
        const QString arquivo =
            JuntarCaminho({pasta, cpf + QStringLiteral("-") + recibo + QStringLiteral(".xml")});
        // The edited text has to be on disk first, since the declaration is loaded from this path
        // and later saved over it.
        const ResultadoSimples gravacao = GravarArquivoAtomico(arquivo, texto.toUtf8());
        if (!gravacao)
            return R::Falha(gravacao.Erro());
        TDeclaracao declaracao(QStringLiteral("N"));
        // Zero is the only result taken as a successful load; the reason for another is read from
        // the declaration.
        if (declaracao.CarregarXml(arquivo) != 0)
            return R::Falha(declaracao.ErroCarga());
        // The identification is set again through the object, with the CPF formatted as in the
        // index, so the saved file carries these values whatever the text replacement found in the
        // model.
        declaracao.Identificador().Fcpf = FormatarCpf(cpf);
        declaracao.Identificador().Fnome = nome;
        declaracao.Identificador().Fexercicio = exercicio;
        declaracao.Identificador().FNumReciboTransmitido = recibo;
        declaracao.Identificador().FtipoDeclaracao = TipoDeclaracao(i);
        // The summary keeps its own copy of the form and the receipt, which has to match the
        // identification above.
        declaracao.Resumo().IdentificadorDeclaracao().FTipoDeclaracao = TipoDeclaracao(i);
        declaracao.Resumo().IdentificadorDeclaracao().FNumReciboTransmitido = recibo;
        // Gives one taxpayer a balance due in quotas. The figures agree with each other: 3 quotas
        // of 411,52 make 1.234,56, and the refund is zero. A change to one calls for a change to
        // the others.
        if (cpf == DadosDemonstracao::CpfComImpostoAPagar()) {
            TResumoCalculoImposto& calculo = declaracao.Resumo().CalculoImposto();
            calculo.FImpostoRestituir = QStringLiteral("0,00");
            calculo.FSaldoImpostoPagar = QStringLiteral("1.234,56");
            calculo.Parcelamento().FNumQuotas = QStringLiteral("3");
            calculo.Parcelamento().FValorQuota = QStringLiteral("411,52");
        }
        const ResultadoSimples salvo = declaracao.SalvarXML(arquivo);
        if (!salvo)
            return R::Falha(salvo.Erro());
        // Appended in the order of Cpfs(), which Criar relies on when it pairs each path with a
        // taxpayer by position.
        arquivos << arquivo;
    }
    const ResultadoSimples indice =
        GravarIndice(JuntarCaminho({dados, QStringLiteral("idDeclaracoes.xml")}), exercicio);
    if (!indice)
        return R::Falha(indice.Erro());
    return arquivos;
}

// An RTF paragraph of plain text: the characters outside ASCII as Windows-1252 escapes.
QString ParagrafoRtf(const QString& texto)
{
    QString r;
    for (const QChar c : texto) {
        // Backslash and braces are RTF syntax, so they get a backslash in front to be printed as
        // text.
        if (c == u'\\' || c == u'{' || c == u'}')
            r += u'\\' + QString(c);
        else if (c.unicode() < 128)
            r += c;
        else
            r += QStringLiteral("\\'%1").arg(c.unicode() & 0xFF, 2, 16, QLatin1Char('0'));
    }
    return r + QStringLiteral("\\par\n");
}

// Joins the paragraphs between the header's opening brace and the closing brace added at the end.
// An empty string becomes a bare \par, which shows as a blank line.
QByteArray DocumentoRtf(const QStringList& paragrafos)
{
    QString rtf =
        QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs22\n");
    for (const QString& p : paragrafos)
        rtf += ParagrafoRtf(p);
    return (rtf + u'}').toLatin1();
}

// The models of the letters, and the integrity tool's stand-in: a script that, run as the
// Java runtime would run the tool ("<script> -jar <archive> <declaration>"), writes the
// declaration's .CONF with the declaration's SHA-256 on its first line. Installed only here;
// the archive it is given is an empty placeholder.
ResultadoSimples CriarModelosEIntegridade(const QString& raiz, const QString& exercicio)
{
    const QString modelos = JuntarCaminho({raiz, QStringLiteral("Modelos")});
    QDir().mkpath(modelos);
    const QByteArray apresentacao = DocumentoRtf(
        {QStringLiteral("$MUNICIPIO, $DIA de $MES de $ANO."), QString(),
         QStringLiteral("Prezado(a) Sr(a). $NOME,"), QString(),
         QStringLiteral("Segue a planilha para a elaboração da sua Declaração do Imposto de "
                        "Renda do exercício de $ANO_EXERCICIO, ano-base $ANO_BASE. Pedimos que "
                        "confira os dados e nos envie os documentos do ano."),
         QString(), QStringLiteral("Atenciosamente,"), QString(), QStringLiteral("$EMITENTE")});
    QStringList autorizacao;
    autorizacao << QStringLiteral("$EMITENTE");
    // Adds 13 blank paragraphs after the issuer's line, so the title is the fifteenth paragraph.
    for (int i = 1; i < 14; ++i)
        autorizacao << QString();
    autorizacao << QStringLiteral("AUTORIZAÇÃO") << QString()
                << QStringLiteral("Eu, $NOME, CPF $CPF, autorizo $EMITENTE a elaborar e "
                                  "transmitir a minha Declaração do Imposto de Renda do "
                                  "exercício de $ANO_EXERCICIO, ano-base $ANO_BASE.")
                << QString() << QStringLiteral("$MUNICIPIO, $DIA de $MES de $ANO.") << QString()
                << QStringLiteral("______________________________") << QStringLiteral("$NOME");
    const QByteArray carta = DocumentoRtf(autorizacao);
    const QString dadosAno = JuntarCaminho({raiz, exercicio, QStringLiteral("Dados")});
    // Also creates the exercise's own folder, where the placeholder archive is written further
    // down.
    QDir().mkpath(dadosAno);
    for (const auto& [arquivo, conteudo] :
         {std::pair{JuntarCaminho({modelos, QStringLiteral("Apresentacao.rtf")}), apresentacao},
          std::pair{JuntarCaminho({modelos, QStringLiteral("Autorizacao.rtf")}), carta},
          std::pair{JuntarCaminho({dadosAno, QStringLiteral("Autorizacao.rtf")}), carta}}) {
        // A model already in place is kept, so a letter the user has edited survives another run.
        if (QFileInfo::exists(arquivo))
            continue;
        const ResultadoSimples r = GravarArquivoAtomico(arquivo, conteudo);
        if (!r)
            return r;
    }

    const QString ferramentas = JuntarCaminho({raiz, QStringLiteral("Ferramentas")});
    QDir().mkpath(ferramentas);
    const QString script = JuntarCaminho({ferramentas, QStringLiteral("integridade-demo.sh")});
    // The declaration is the third argument, after -jar and the archive. The path loses its last
    // three characters, so x.xml gives x.CONF, and cut keeps only the hash from the "hash path"
    // line that sha256sum prints.
    const QByteArray corpo =
        "#!/bin/sh\n"
        "# Stand-in of the integrity tool for the demonstration data only: called as\n"
        "# \"<this> -jar <archive> <declaration.xml>\", it writes beside the declaration its\n"
        "# integrity file (the path with CONF in place of its last three characters).\n"
        "xml=\"$3\"\n"
        "[ -f \"$xml\" ] || exit 1\n"
        "conf=\"${xml%???}CONF\"\n"
        "sha256sum \"$xml\" | cut -d' ' -f1 > \"$conf\"\n";
    ResultadoSimples r = GravarArquivoAtomico(script, corpo);
    if (!r)
        return r;
    // The script is started directly as a program, so it needs the execute permission besides
    // read.
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                      | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                      | QFile::ExeOther);
    const QString jar = JuntarCaminho({raiz, exercicio, QStringLiteral("Fiscorv10.jar")});
    if (!QFileInfo::exists(jar)) {
        r = GravarArquivoAtomico(jar, QByteArray());
        if (!r)
            return r;
    }
    // Puts the script's path in the setting for the Java runtime, which is how it comes to be
    // called with the tool's arguments.
    if (!ConfiguracoesMaquina().Gravar(ChaveFerramentaIntegridade(), QStringLiteral("Java"),
                                       script))
        return ResultadoSimples::Falha(
            QStringLiteral("Não foi possível gravar a ferramenta de integridade."));
    return {};
}

}   // namespace

// The order matters: Nomes() runs parallel to it, and the transmitted and the owing taxpayer are
// picked by position. The CPFs are bare digits, as folder names and the registry use them;
// FormatarCpf is applied where the XML needs it.
const QStringList& DadosDemonstracao::Cpfs()
{
    static const QStringList cpfs{QStringLiteral("28461597346"), QStringLiteral("35719482628"),
                                  QStringLiteral("46182935782"), QStringLiteral("53827194628"),
                                  QStringLiteral("67294813582")};
    return cpfs;
}

// Must have one name for each entry of Cpfs(), in the same order, because the loops read both with
// one index.
const QStringList& DadosDemonstracao::Nomes()
{
    static const QStringList nomes{
        QStringLiteral("ANA BEATRIZ FICTÍCIA"), QStringLiteral("BRUNO CARVALHO EXEMPLO"),
        QStringLiteral("CLARA DIAS DEMONSTRAÇÃO"), QStringLiteral("DANIEL ESTEVES MODELO"),
        QStringLiteral("ELISA FONSECA TESTE")};
    return nomes;
}

QString DadosDemonstracao::CpfTransmitido()
{
    return Cpfs().at(1);
}

QString DadosDemonstracao::CpfComImpostoAPagar()
{
    return Cpfs().at(3);
}

QString DadosDemonstracao::ReciboTransmitido()
{
    // Ten digits, the same length as the row of zeros that stands for a declaration not
    // transmitted.
    return QStringLiteral("2025123456");
}

const QStringList& DadosDemonstracao::Exercicios()
{
    // The first entry counts as the current exercise, the one for which Criar also makes the
    // extras, so a new year belongs at the front.
    static const QStringList exercicios{QStringLiteral("2025"), QStringLiteral("2019")};
    return exercicios;
}

// Answers true when the exercise was created and false when its yearly database was already there;
// a failure carries the message of the step that stopped it.
Resultado<bool> DadosDemonstracao::Criar(const QByteArray& modelo, const QString& nomeModelo,
                                         const TExercicio& exercicio)
{
    using R = Resultado<bool>;
    const QString ano = exercicio.Exercicio();
    Tdm& dados = exercicio.Dados();
    const QString raiz = RaizInstalacao();
    const QString anual = Tdm::CaminhoBancoAnual(JuntarCaminho({raiz, ano}));
    if (QFileInfo::exists(anual))
        return false;

    // The fake tax program first: a failure here leaves no database behind, so a second run
    // starts over.
    const QString programas = JuntarCaminho({raiz, QStringLiteral("ProgramasRFB")});
    const Resultado<QStringList> feitos = CriarProgramaReceita(programas, modelo, nomeModelo, ano);
    if (!feitos)
        return R::Falha(feitos.Erro());
    const QStringList arquivos = feitos.Valor();
    const bool atual = ano == Exercicios().first();
    // Runs for the first listed exercise only: 2025 also gets a tax program for 2024, while 2019
    // gets just its own.
    if (atual) {
        // What lets a new user reach every tool: last year's tax program ("Transferências"),
        // the letters' models and a stand-in of the integrity tool.
        const QString anterior = QString::number(ano.toInt() - 1);
        const Resultado<QStringList> antigos =
            CriarProgramaReceita(programas, modelo, nomeModelo, anterior);
        // Only success matters here; the earlier year's files are not entered in the registry.
        if (!antigos)
            return R::Falha(antigos.Erro());
        const ResultadoSimples extras = CriarModelosEIntegridade(raiz, ano);
        if (!extras)
            return R::Falha(extras.Erro());
    }
    // Stores the parent folder, not a single IRPF folder, so one setting serves the programs of
    // all the exercises.
    if (!ConfiguracoesMaquina().Gravar(QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor"),
                                       QStringLiteral("PastaProgramasRFB"), programas))
        return R::Falha(
            QStringLiteral("Não foi possível gravar a pasta dos programas da Receita."));

    // The office and the registry live in the administration database, which both programs
    // read: made once, with the first exercise.
    const bool admNovo = !QFileInfo::exists(Tdm::CaminhoBancoAdm());
    // Both parent folders are made before the databases are created in them. Whether the
    // administration database is new was settled just above, since after its creation the file
    // would exist either way.
    QDir().mkpath(QFileInfo(Tdm::CaminhoBancoAdm()).path());
    QDir().mkpath(QFileInfo(anual).path());
    ResultadoSimples r;
    // The creation is attempted, and its result assigned, only when the administration database is
    // new.
    if (admNovo && !(r = CriarBancoAdm(dados, Tdm::CaminhoBancoAdm())))
        return R::Falha(r.Erro());
    r = dados.CriarBancoAnual(anual);
    if (!r)
        return R::Falha(r.Erro());
    // Brought to the current schema now, without the reconnection pauses, so that the first
    // start of a new user finds nothing to upgrade.
    {
        // Keeps the current waits so that only the reconnection pause changes, and only during the
        // upgrade.
        const TEsperasBanco esperas = dados.Esperas();
        TEsperasBanco semPausa = esperas;
        semPausa.PausaReconexaoMs = 0;
        dados.DefinirEsperas(semPausa);
        r = AtualizaEstrutura(dados, anual);
        // The second upgrade runs only after the first succeeds, and r holds the result of the
        // last one tried.
        if (r)
            r = AtualizaEstrutura2(dados, anual);
        // Restored before the result is looked at, so a failed upgrade doesn't leave the
        // connection without its pauses.
        dados.DefinirEsperas(esperas);
        if (!r)
            return R::Falha(r.Erro());
    }
    dados.ApontarRegistroParaAdministracao();
    // With a later exercise, the office and the taxpayers are already in the shared database;
    // adding them again would repeat them, so the work ends here.
    if (!admNovo) {
        dados.FecharTodas();
        return true;
    }

    {
        TParametros parametros(exercicio);
        // Loaded before the change, so that saving writes the office's name together with the
        // other parameters as they were read.
        r = parametros.Carregar(QString());
        if (!r)
            return R::Falha(r.Erro());
        parametros.FEscritorio.FNome = QStringLiteral("Escritório Demonstração");
        r = parametros.Salvar();
        if (!r)
            return R::Falha(r.Erro());
        // The administration database's steps act once its parameter row exists: now.
        r = AtualizaEstruturaCFG(dados);
        if (!r)
            return R::Falha(r.Erro());
    }

    for (int i = 0; i < Cpfs().size(); ++i) {
        TContribuinte c(exercicio);
        c.FCpf = Cpfs().at(i);
        c.FNome = Nomes().at(i);
        c.FEmail = QStringLiteral("contribuinte%1@exemplo.com.br").arg(i + 1);
        c.FAnoExercicio = ano.toInt();
        // Status and receipt follow the same taxpayer as the file name and the index; the others
        // are left without a receipt.
        const bool transmitida = c.FCpf == CpfTransmitido();
        c.FStatusReceita =
            transmitida ? QStringLiteral("Transmitida") : QStringLiteral("Não transmitida");
        c.FNumRecibo = transmitida ? ReciboTransmitido() : QString();
        // The row must exist before the update below, which finds it by the same CPF and sets the
        // year and the declaration's path.
        r = c.AdicionarContribuinte(true);
        if (!r)
            return R::Falha(r.Erro());
        // As the registry load from the tax program leaves it: the exercise's validated file.
        auto marcado = registro::ExecutarEmTransacao(
            registro::ConexaoRegistro(exercicio),
            QStringLiteral("UPDATE Contribuinte SET AnoDeclaracao = ?, ArquivoXmlValidado = "
                           "'S', NomeArquivoXML = ? WHERE Cpf = ?"),
            {ano, arquivos.at(i), c.FCpf});
        if (!marcado)
            return R::Falha(marcado.Erro());
    }
    // Closes the connections once the last taxpayer is in, as the shorter path for later exercises
    // also does.
    dados.FecharTodas();
    return true;
}
