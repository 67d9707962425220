// The taxpayer e-mails' templates, attachments, ZIP archives, provider presets, recovery code
// and the sender account file.

#include "RaizTemporaria.h"
#include "TServicosTeste.h"

#include <common/TModeloEmail.h>
#include <data/TExercicio.h>
#include <office/email/TAnexosEmail.h>
#include <office/email/TCodigoRecuperacao.h>
#include <office/email/TContaRemetente.h>
#include <office/email/TEmailConta.h>
#include <office/email/TProvedoresEmail.h>

#include <common/ArquivoZip.h>
#include <common/ModeloAno.h>
#include <common/ModelosDocumento.h>
#include <platform/Cp1252.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <gtest/gtest.h>

#include <zip.h>

namespace {

// Checks what goes into a taxpayer e-mail and the files around it. A template is read, its markers
// are filled and its logo is turned into a reference to the attachment, while attachments are
// measured, encoded or zipped. The other tests cover the provider presets, the recovery code and
// the sender's account file. The fixture installs a fixed office as the data source and gives each
// test a temporary root. The exercise is passed explicitly, with the process-wide year left on
// 2019, so code that reads the global year instead gives wrong years or folders.
class MensagensEmailTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process-wide year is left on another exercise: the files are the given one's.
        AtualizaPlataformaRefs(QStringLiteral("2019"));
        // MontarCorpoEmail takes no office argument: this source is where the name expected for
        // $EMITENTE comes from.
        servicos.Instalar(std::make_shared<TFonteEscritorio>(TFonteEscritorio{[] {
            return Resultado<TDadosEscritorio>(TDadosEscritorio{
                QStringLiteral("Silva Contabilidade"), QStringLiteral("Campinas")});
        }}));
    }

    static QByteArray Ler(const QString& arquivo)
    {
        // A file that cannot be opened reads as empty. A check that some text is absent would then
        // pass, so it needs a check beside it that some other text is present.
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    TServicosTeste servicos;
    TRaizTemporaria raiz;
    // Built before SetUp runs, and so before the process-wide year is changed.
    const TExercicio ex{2025};
};

TEST_F(MensagensEmailTest, CorpoTrocaRemetenteAnosEscritorioEPendencias)
{
    struct Caso
    {
        const char* nome;
        QString modelo;
        QString esperado;
        // False passes a null pointer, which leaves the marker in the body. That differs from a
        // pointer to an empty text, which removes it.
        bool comPendencias;
    };
    // The items come out already escaped, each followed by its own <BR>, the last one included.
    // The body takes this text as it is, so it must not be escaped again.
    const QString pendencias =
        TextoPendencias({QStringLiteral("RG <novo>"), QStringLiteral("Informe")});
    EXPECT_EQ(pendencias, QStringLiteral("RG &lt;novo&gt;<BR>Informe<BR>"));
    // $EMITENTE is matched in any case and $emitente$ just as written, which makes the order of
    // replacement matter: were the shorter marker replaced first, "$emitente$" would become "Silva
    // Contabilidade$". The third case shows that result for "$Emitente$", whose final $ stays.
    const Caso casos[] = {
        {"anos da analise", QStringLiteral("$ANO_BASE / $ANO_EXERCICIO"),
         QStringLiteral("2024 / 2025"), false},
        {"escritorio e remetente", QStringLiteral("$EMITENTE - $emitente$"),
         QStringLiteral("Silva Contabilidade - Escritório Silva"), false},
        {"remetente so na caixa exata", QStringLiteral("$Emitente$"),
         QStringLiteral("Silva Contabilidade$"), false},
        {"pendencias", QStringLiteral("<p>$PENDENCIAS$</p>"),
         QStringLiteral("<p>RG &lt;novo&gt;<BR>Informe<BR></p>"), true},
        {"sem pendencias o marcador fica", QStringLiteral("$PENDENCIAS$"),
         QStringLiteral("$PENDENCIAS$"), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The exercise goes before the base year. Both are texts, so swapping them would compile
        // and give "2025 / 2024" in the first case.
        const Resultado<QString> r =
            MontarCorpoEmail(c.modelo, QStringLiteral("Escritório Silva"), QStringLiteral("2025"),
                             QStringLiteral("2024"), c.comPendencias ? &pendencias : nullptr);
        ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
        EXPECT_EQ(r.Valor(), c.esperado);
    }
    // An empty list gives an empty text, not a null pointer: the marker disappears and
    // "a$PENDENCIAS$b" becomes "ab".
    const QString nenhuma = TextoPendencias({});
    EXPECT_EQ(MontarCorpoEmail(QStringLiteral("a$PENDENCIAS$b"), QString(), QStringLiteral("2025"),
                               QStringLiteral("2024"), &nenhuma)
                  .Valor(),
              QStringLiteral("ab"));
}

TEST_F(MensagensEmailTest, LogoApontaParaOAnexo)
{
    // The whole path is replaced, whatever folder the template was written in. The other
    // attributes, the upper-case tag and the second image, which is not the logo, come back
    // untouched.
    EXPECT_EQ(ApontarLogoEmail(QStringLiteral(
                  "<IMG width=10 SRC=\"C:\\Tarvel.win\\TvFiscor\\Modelos\\logo_email.jpg\"><img "
                  "src='outra.png'>")),
              QStringLiteral("<IMG width=10 SRC=\"cid:logo_email.jpg\"><img src='outra.png'>"));
}

TEST_F(MensagensEmailTest, ModeloLidoEGravadoNaSuaCodificacao)
{
    // Windows-1252 without a charset; UTF-8 when the file says so.
    const QString ansi =
        raiz.CriarArquivo(QStringLiteral("Modelos/a.htm"),
                          CodificarCp1252(QStringLiteral("<html><head></head>"
                                                         "<body>Declaração</body></html>")));
    // With no charset named, the bytes are taken as Windows-1252. Read as UTF-8, the accented
    // letters would be broken.
    TModeloEmail m = TModeloEmail::Ler(ansi);
    ASSERT_TRUE(m.Existe);
    EXPECT_FALSE(m.Utf8);
    EXPECT_TRUE(m.Texto.contains(QStringLiteral("Declaração")));
    // What the editor gives back names UTF-8: the file says what it holds, and a character the
    // code page lacks survives as a reference.
    ASSERT_TRUE(m.Gravar(ansi, QStringLiteral("<html><head><meta charset=\"utf-8\" /></head>"
                                              "<body>Declaração → ok</body></html>"))
                    .Ok());
    // The raw bytes are checked, since reading through TModeloEmail would hide a wrong encoding.
    // E7 and E3 are ç and ã in Windows-1252, and the arrow, U+2192, is 8594 in decimal.
    const QByteArray gravado = Ler(ansi);
    EXPECT_TRUE(gravado.contains("windows-1252"));
    // The editor's charset must be replaced, not joined by a second one, or a reader could decode
    // the accents wrongly.
    EXPECT_FALSE(gravado.contains("utf-8"));
    EXPECT_TRUE(gravado.contains("Declara\xE7\xE3o &#8594; ok"));
    // The file now names its charset, so this takes another path than the first reading, which had
    // none to go by.
    const TModeloEmail relido = TModeloEmail::Ler(ansi);
    EXPECT_FALSE(relido.Utf8);
    EXPECT_TRUE(relido.Texto.contains(QStringLiteral("Declaração")));

    const QString utf8 = raiz.CriarArquivo(
        QStringLiteral("Modelos/b.htm"),
        QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                       "charset=UTF-8\"></head><body>Ação</body></html>")
            .toUtf8());
    // The charset is found in the older http-equiv form too, and in upper case.
    m = TModeloEmail::Ler(utf8);
    EXPECT_TRUE(m.Utf8);
    EXPECT_TRUE(m.Texto.contains(QStringLiteral("Ação")));
    // A missing template is told by Existe, which callers have to look at before using the text.
    EXPECT_FALSE(TModeloEmail::Ler(raiz.Em(QStringLiteral("Modelos/nenhum.htm"))).Existe);
}

TEST_F(MensagensEmailTest, TamanhoExatoELimite)
{
    // 1310720 bytes are 1.25 times 1048576, hence "1,25 mb". The missing file in the list adds
    // nothing to the sum.
    const QString a = raiz.CriarArquivo(QStringLiteral("a.bin"), QByteArray(1310720, 'a'));
    EXPECT_EQ(TextoTamanhoMb(TamanhoAnexos({a, raiz.Em(QStringLiteral("sumiu.pdf"))})),
              QStringLiteral("1,25 mb"));
    EXPECT_EQ(TextoTamanhoMb(0), QStringLiteral("0,00 mb"));
    // The limit is 10 times 1048576 bytes and is itself accepted; one byte more is refused.
    EXPECT_FALSE(AnexosExcedemLimite(10485760));
    EXPECT_TRUE(AnexosExcedemLimite(10485761));

    // An empty attachment does not make the call fail. Its path comes back in Vazio, so a caller
    // that looks just at Ok() would miss it.
    const QString vazio = raiz.CriarArquivo(QStringLiteral("vazio.pdf"), QByteArray());
    const Resultado<TAnexosCodificados> r = CodificarAnexos({a, vazio});
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r.Valor().Vazio, vazio);
    // A missing file is skipped, so Caminhos can be shorter than the list given. Base64 has to be
    // matched with Caminhos, not with that list.
    const Resultado<TAnexosCodificados> ok = CodificarAnexos({raiz.Em(QStringLiteral("x")), a});
    ASSERT_TRUE(ok.Ok());
    EXPECT_EQ(ok.Valor().Caminhos, QStringList{a});
    EXPECT_EQ(QByteArray::fromBase64(ok.Valor().Base64.at(0).toLatin1()),
              QByteArray(1310720, 'a'));
}

TEST_F(MensagensEmailTest, ZipComUmaEntradaComprimida)
{
    // 5000 bytes of repeated text, which deflate can shrink.
    const QByteArray dados = QByteArray("relatorio ").repeated(500);
    const QString pdf = raiz.CriarArquivo(QStringLiteral("saida/Relatório.pdf"), dados);
    const QString zip = ArquivoZipDe(pdf);
    EXPECT_EQ(zip, raiz.Em(QStringLiteral("saida/Relatório.zip")));
    // Something that is not an archive already sits at the target. It must be replaced, not opened
    // to receive the new entry.
    raiz.CriarArquivo(QStringLiteral("saida/Relatório.zip"), "velho");
    ASSERT_TRUE(GravarZip(pdf, zip).Ok());

    int erro = 0;
    // libzip takes the path as bytes, so the accented name has to be encoded the way the file
    // system expects.
    zip_t* z = zip_open(QFile::encodeName(zip).constData(), ZIP_RDONLY, &erro);
    ASSERT_NE(z, nullptr);
    ASSERT_EQ(zip_get_num_entries(z, 0), 1);
    zip_stat_t st;
    ASSERT_EQ(zip_stat_index(z, 0, 0, &st), 0);
    // The entry carries the file name without its folder, in UTF-8.
    EXPECT_EQ(QString::fromUtf8(st.name), QStringLiteral("Relatório.pdf"));
    EXPECT_EQ(st.comp_method, ZIP_CM_DEFLATE);
    EXPECT_EQ(st.size, zip_uint64_t(dados.size()));
    // The buffer is as long as the size the archive states, and the count read must match it, so a
    // short read does not go unnoticed.
    QByteArray lido(qsizetype(st.size), '\0');
    zip_file_t* f = zip_fopen_index(z, 0, 0);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(zip_fread(f, lido.data(), st.size), zip_int64_t(st.size));
    // The entry is closed before the archive it belongs to.
    zip_fclose(f);
    zip_close(z);
    EXPECT_EQ(lido, dados);

    // A missing source fails and leaves no archive behind that could be attached by mistake.
    EXPECT_FALSE(
        GravarZip(raiz.Em(QStringLiteral("nao.pdf")), raiz.Em(QStringLiteral("nao.zip"))).Ok());
    EXPECT_FALSE(QFile::exists(raiz.Em(QStringLiteral("nao.zip"))));
}

TEST_F(MensagensEmailTest, ProvedoresLidosAteAUltimaLinha)
{
    // The text ends without a line break, so the last key is lost if lines are handled just at
    // their end. What follows the closing bracket is not part of the name.
    const QList<TProvedorEmail> lista = InterpretarProvedoresEmail(
        QStringLiteral("[Um]\r\nServidor: smtp.um\r\nRequer Autenticação POP3: Sim\r\n"
                       "[Dois] extra\r\nPorta: 2525\r\nUtiliza TLS: Sim"));
    ASSERT_EQ(lista.size(), 2);
    EXPECT_EQ(lista.at(0).Nome, QStringLiteral("Um"));
    EXPECT_EQ(lista.at(0).RequerLoginPOP3, std::optional<bool>(true));
    // The POP3 key begins with the same words as this one and must not be taken for it. A key that
    // is absent stays without a value, which is not the same as "Não".
    EXPECT_FALSE(lista.at(0).RequerAutenticacao.has_value());
    EXPECT_EQ(lista.at(1).Nome, QStringLiteral("Dois"));
    EXPECT_EQ(lista.at(1).TLS, std::optional<bool>(true));   // the last line

    TEmailConta conta;
    // Values set beforehand show what Aplicar does with absent keys: the server, which "Dois" does
    // not name, is kept, while the POP SSL flag, not named either, is switched off.
    conta.ServidorSMTP.Servidor = QStringLiteral("antes");
    conta.ServidorPOP.SSLAtivo = true;
    lista.at(1).Aplicar(conta);
    EXPECT_EQ(conta.ServidorSMTP.Servidor, QStringLiteral("antes"));
    EXPECT_EQ(conta.ServidorSMTP.Porta, QStringLiteral("2525"));
    EXPECT_TRUE(conta.ServidorSMTP.TLSAtivo);
    EXPECT_FALSE(conta.ServidorPOP.SSLAtivo);

    // The shipped presets are copied where the wizard reads them.
    EXPECT_FALSE(LerProvedoresEmail(ArquivoProvedoresEmail(ex)).Ok());
    EXPECT_EQ(LerProvedoresEmail(ArquivoProvedoresEmail(ex)).Erro(),
              QStringLiteral("Arquivo de provedores de e-mail não encontrado."));
    // Until this call the file is not in the exercise's folder, and reading it fails with the
    // message above.
    ASSERT_TRUE(InstalarProvedoresEmail(ex).Ok());
    const auto instalados = LerProvedoresEmail(ArquivoProvedoresEmail(ex));
    ASSERT_TRUE(instalados.Ok());
    ASSERT_EQ(instalados.Valor().size(), 2);
    EXPECT_EQ(instalados.Valor().at(0).Servidor,
              std::optional<QString>(QStringLiteral("smtp.gmail.com")));
    EXPECT_EQ(instalados.Valor().at(0).Porta, std::optional<QString>(QStringLiteral("465")));
    EXPECT_EQ(instalados.Valor().at(0).SSL, std::optional<bool>(true));
    EXPECT_EQ(instalados.Valor().at(1).Servidor,
              std::optional<QString>(QStringLiteral("smtp.live.com")));
    EXPECT_EQ(instalados.Valor().at(1).Porta, std::optional<QString>(QStringLiteral("587")));
    EXPECT_EQ(instalados.Valor().at(1).TLS, std::optional<bool>(true));
}

// Where the presets cannot be copied (TabelasBase is a file here), the set-up still offers the
// program's own and says why the copy failed; once copied, the file's are read silently.
TEST_F(MensagensEmailTest, ProvedoresDoProgramaQuandoOArquivoNaoPodeSerCopiado)
{
    // The folder is swapped for a plain file of the same name, so it cannot be created again and
    // the copy fails.
    const QString tabelas = QFileInfo(ArquivoProvedoresEmail(ex)).path();
    QDir(tabelas).removeRecursively();
    QDir().mkpath(QFileInfo(tabelas).path());
    {
        // The inner block closes the file, since Windows would not let an open one be removed
        // further down.
        QFile bloqueio(tabelas);
        ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    }
    QString aviso;
    // The failed copy is told through aviso while the result stays Ok: a caller has to look at
    // both.
    const auto proprios = CarregarProvedoresEmail(ex, aviso);
    ASSERT_TRUE(proprios.Ok());
    EXPECT_EQ(proprios.Valor().size(), 2);
    EXPECT_TRUE(aviso.contains(QDir::toNativeSeparators(ArquivoProvedoresEmail(ex))))
        << aviso.toStdString();
    EXPECT_TRUE(aviso.contains(QStringLiteral("Não foi possível criar a pasta")))
        << aviso.toStdString();

    ASSERT_TRUE(QFile::remove(tabelas));
    // aviso still holds the first message here, so finding it empty shows that the call clears it.
    const auto copiados = CarregarProvedoresEmail(ex, aviso);
    ASSERT_TRUE(copiados.Ok());
    EXPECT_EQ(copiados.Valor().size(), 2);
    EXPECT_TRUE(aviso.isEmpty()) << aviso.toStdString();
    EXPECT_TRUE(QFileInfo::exists(ArquivoProvedoresEmail(ex)));
}

TEST_F(MensagensEmailTest, CodigoDeRecuperacaoUmUsoECincoTentativas)
{
    TCodigoRecuperacao c;
    // With no code generated yet, an empty text must not match the empty state.
    EXPECT_FALSE(c.Conferir(QString()));
    const QString codigo = c.Gerar();
    EXPECT_EQ(codigo.size(), 10);
    // isLetterOrNumber also accepts accented letters; the second condition keeps the code to
    // ASCII.
    for (QChar ch : codigo)
        EXPECT_TRUE(ch.isLetterOrNumber() && ch.unicode() < 128);
    EXPECT_TRUE(c.Conferir(codigo));
    EXPECT_FALSE(c.Conferir(codigo));   // spent

    // Generating again makes the object usable after a spent code.
    const QString outro = c.Gerar();
    EXPECT_NE(outro, codigo);
    // Four wrong tries leave the code active and the fifth ends it, so even the right code is
    // refused afterwards.
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(c.Conferir(QStringLiteral("errado")));
    EXPECT_TRUE(c.Ativo());
    EXPECT_FALSE(c.Conferir(QStringLiteral("errado")));
    EXPECT_FALSE(c.Ativo());
    EXPECT_FALSE(c.Conferir(outro));   // spent after five wrong tries
}

TEST_F(MensagensEmailTest, ContaRemetenteGravaPrimeiroEDepoisApaga)
{
    const QString pasta = TContaRemetente::Pasta(ex);
    QDir().mkpath(pasta);
    for (const char* nome : {"a.dat", "b.dat"}) {
        TEmailConta c;
        c.Caminho = pasta;
        // Cuts ".dat" off: Nome goes without the extension, which Gravar adds.
        c.Nome = QString::fromLatin1(nome).chopped(4);
        ASSERT_TRUE(c.Gravar().Ok());
    }
    // A failed write leaves the old accounts.
    const ResultadoSimples falha =
        TContaRemetente::Salvar(pasta, QStringLiteral("Escritório Silva"), [](const TEmailConta&) {
            // Stands in for the real writing step, so the failure comes before the old accounts
            // would be deleted.
            return ResultadoSimples::Falha(QStringLiteral("Disco cheio."));
        });
    EXPECT_EQ(falha.Erro(), QStringLiteral("Disco cheio."));
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files), (QStringList{"a.dat", "b.dat"}));

    // The blanks around the name are trimmed, and the two earlier accounts go once the new one is
    // written: the folder ends with a single file.
    ASSERT_TRUE(TContaRemetente::Salvar(pasta, QStringLiteral(" Escritório Silva ")).Ok());
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files),
              QStringList{QStringLiteral("Escritório Silva.dat")});
    EXPECT_EQ(TEmailConta::PrimeiraConta(ex), QStringLiteral("Escritório Silva"));
    TEmailConta lida;
    lida.Caminho = pasta;
    lida.Nome = QStringLiteral("Escritório Silva");
    ASSERT_TRUE(lida.Ler().Ok());
    // Salvar got just a folder and a name, so the new account has no address or password and keeps
    // none from the accounts it replaced.
    EXPECT_TRUE(lida.Endereco.isEmpty());
    EXPECT_TRUE(lida.SenhaArquivo.isEmpty());

    const QString proibidos = QStringLiteral("Os seguintes caracteres não podem ser utilizados no "
                                             "nome:\n\\ / | < > * : \" ? ;");
    EXPECT_EQ(TContaRemetente::VerificarNome(QStringLiteral("a/b")), proibidos);
    EXPECT_EQ(TContaRemetente::VerificarNome(QStringLiteral("a;b")), proibidos);
    // A name made of blanks counts as none, and gets its own message.
    EXPECT_EQ(TContaRemetente::VerificarNome(QStringLiteral("  ")),
              QStringLiteral("Informar um nome"));
    // Salvar checks the name itself, so a caller that skips VerificarNome cannot make "a/b" a path
    // into another folder.
    EXPECT_FALSE(TContaRemetente::Salvar(pasta, QStringLiteral("a/b")).Ok());
}

}   // namespace
