#include "BaseEscritorio.h"

#include <office/agenda/TCalendarioCompromissos.h>

#include <QFileInfo>

namespace {

const QByteArray ESPERADO =
    "BEGIN:VCALENDAR\r\n"
    "PRODID:-//Merrin Oskand//Tarvel Fiscor Solo MIMEDIR//EN\r\n"
    "VERSION:1.0\r\n"
    "BEGIN:VEVENT\r\n"
    "DTSTART:20250315T090000\r\n"
    "DTEND:20250315T100000\r\n"
    "LOCATION: Empresa Contabil\r\n"
    "CATEGORIES: Tarvel Fiscor Solo\r\n"
    "DESCRIPTION;ENCODING=QUOTED-PRINTABLE:Trazer informes=0D=0Aa=3Db\r\n"
    "SUMMARY: Reuniao para elaboracao do DIRPF 2025, com 52998224725 - Jos\xe9 da Silva\r\n"
    "RESPONSAVEL: Ana\r\n"
    "PRIORITY:3\r\n"
    "END:VEVENT\r\n"
    "END:VCALENDAR\r\n";

class TCalendarioTest : public BaseEscritorio
{
protected:
    void SetUp() override
    {
        BaseEscritorio::SetUp();
        jose = Semear(QStringLiteral("52998224725"), QStringLiteral("José da Silva"));
        raiz.CriarPasta(QStringLiteral("2025/Exportacao"));
        id = Agendar(jose, QStringLiteral("15/03/2025"), QStringLiteral("09:00:00"),
                     QStringLiteral("10:00:00"), QStringLiteral("Ana"), QString(),
                     QStringLiteral("Trazer informes\r\na=b"));
    }
    QByteArray Conteudo(const QString& arquivo)
    {
        QFile f(arquivo);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    qint64 jose = 0;
    QString id;
};

TEST_F(TCalendarioTest, ExportaAsLinhasExatas)
{
    const QString arquivo = TCalendarioCompromissos::ArquivoPadrao();
    const auto r = TCalendarioCompromissos::Exportar({id.toLongLong(), 9999}, arquivo, true);
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    EXPECT_EQ(r.Valor(), 1);
    EXPECT_EQ(Conteudo(arquivo), ESPERADO);
    const auto semResp = TCalendarioCompromissos::Montar({id.toLongLong()}, false);
    EXPECT_FALSE(semResp.Valor().contains("RESPONSAVEL"));
}

TEST_F(TCalendarioTest, ReimportaDepoisDeExcluirIgual)
{
    const QString arquivo = TCalendarioCompromissos::ArquivoPadrao();
    ASSERT_TRUE(TCalendarioCompromissos::Exportar({id.toLongLong()}, arquivo, true).Ok());
    TCompromisso c;
    ASSERT_TRUE(c.Excluir(id.toLongLong()).Ok());
    const auto eventos = TCalendarioCompromissos::Ler(arquivo);
    ASSERT_TRUE(eventos.Ok());
    ASSERT_EQ(eventos.Valor().size(), 1);
    EXPECT_EQ(eventos.Valor().at(0).Nome, QStringLiteral("José da Silva"));
    int perguntas = 0;
    auto pergunta = [&](const QString&) {
        ++perguntas;
        return false;
    };
    const auto r = TCalendarioCompromissos::Importar(eventos.Valor(), pergunta);
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    EXPECT_EQ(perguntas, 0);
    const auto lista = TCompromisso::Listar(EFiltroAgenda::Todos, {});
    ASSERT_EQ(lista.Valor().size(), 1);
    const TLinhaCompromisso& l = lista.Valor().at(0);
    EXPECT_EQ(l.Data, QStringLiteral("15/03/2025"));
    EXPECT_EQ(l.HoraInicio, QStringLiteral("09:00:00"));
    EXPECT_EQ(l.HoraTermino, QStringLiteral("10:00:00"));
    EXPECT_EQ(l.Responsavel, QStringLiteral("Ana"));
    EXPECT_EQ(l.Local, QStringLiteral("Empresa Contabil"));
    EXPECT_EQ(l.Observacoes, QStringLiteral("Trazer informes\r\na=b"));

    // Again: question A, "Não" keeps everything.
    QString mensagem;
    const auto de_novo = TCalendarioCompromissos::Importar(eventos.Valor(), [&](const QString& m) {
        ++perguntas;
        mensagem = m;
        return false;
    });
    ASSERT_TRUE(de_novo.Ok());
    EXPECT_EQ(de_novo.Valor(), 0);
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(mensagem, QStringLiteral("Já existe um compromisso para o contribuinte\n\r"
                                       "52998224725 - José da Silva\n\r"
                                       "na data 15/03/2025 das 09:00:00 as 10:00:00 sendo:\n\r"
                                       "Compromisso atual: Empresa Contabil / Ana\n\r"
                                       "Arquivo ICS: Empresa Contabil / Ana\n\r"
                                       "Deseja sobrepor o mesmo?"));
    EXPECT_EQ(TCompromisso::TotalCompromissos().ValorOu(-1), 1);
}

TEST_F(TCalendarioTest, LeituraDeArquivosAntigos)
{
    const QByteArray texto =
        "BEGIN:VCALENDAR\r\nBEGIN:VTIMEZONE\r\nDTSTART:19700101T000000\r\nEND:VTIMEZONE\r\n"
        "BEGIN:VEVENT\r\nDTSTART:20250315T090000Z\r\nDTEND:20250315T100000Z\r\n"
        "DESCRIPTION;ENCODING=QUOTED-PRINTABLE:a=b\r\n"
        "SUMMARY: Reuniao para elaboracao do DIRPF 2025, com 52998224725 - Jos\xe9\r\n"
        "END:VEVENT\r\nEND:VCALENDAR\r\n";
    const QList<TImportICS> ev = TCalendarioCompromissos::LerTexto(texto);
    ASSERT_EQ(ev.size(), 1);
    EXPECT_EQ(ev.at(0).Observacao, QStringLiteral("a=b"));
    EXPECT_EQ(ev.at(0).HrInicio.left(6), QStringLiteral("090000"));
    EXPECT_EQ(ev.at(0).Nome, QStringLiteral("José"));
    {
        const auto ri = TCalendarioCompromissos::Importar(ev, {});
        ASSERT_TRUE(ri.Ok()) << ri.Erro().toStdString();
    }
    TCompromisso c;
    ASSERT_TRUE(c.PesquisaAgendaContribuinte(QString::number(jose), QStringLiteral("2025-03-15"),
                                             QStringLiteral("09:00:00"),
                                             QStringLiteral("10:00:00"))
                    .ValorOu(false));
}

TEST_F(TCalendarioTest, SimSobrepoeOCompromissoEncontrado)
{
    TCompromisso fone;
    ASSERT_TRUE(fone.Ler(id.toLongLong()).ValorOu(false));
    fone.RespTelefone = QStringLiteral("(11) 5555-0000");
    ASSERT_TRUE(fone.Alterar(id.toLongLong()).Ok());
    // Same taxpayer, start and end: question A.
    TImportICS a;
    a.Cpf = QStringLiteral("52998224725");
    a.Nome = QStringLiteral("José da Silva");
    a.Responsavel = QStringLiteral("Bruno");
    a.Local = QStringLiteral("Sala 9");
    a.Data = QStringLiteral("20250315");
    a.HrInicio = QStringLiteral("090000");
    a.HrTermino = QStringLiteral("100000");
    a.Observacao = QStringLiteral("nova");
    QStringList perguntas;
    auto sim = [&](const QString& m) {
        perguntas << m;
        return true;
    };
    ASSERT_EQ(TCalendarioCompromissos::Importar({a}, sim).ValorOu(-1), 1);
    ASSERT_EQ(perguntas.size(), 1);
    TCompromisso c;
    ASSERT_TRUE(c.Ler(id.toLongLong()).ValorOu(false));
    EXPECT_EQ(c.RespNome, QStringLiteral("Bruno"));
    EXPECT_EQ(c.LocalCompromisso, QStringLiteral("Sala 9"));
    EXPECT_EQ(c.RespTelefone, QStringLiteral("(11) 5555-0000"));
    // Another taxpayer at Bruno's start: question B.
    const qint64 maria = Semear(QStringLiteral("11144477735"), QStringLiteral("Maria Souza"));
    Q_UNUSED(maria);
    TImportICS b = a;
    b.Cpf = QStringLiteral("11144477735");
    b.Nome = QStringLiteral("Maria Souza");
    b.HrTermino = QStringLiteral("093000");
    ASSERT_EQ(TCalendarioCompromissos::Importar({b}, sim).ValorOu(-1), 1);
    ASSERT_EQ(perguntas.size(), 2);
    EXPECT_EQ(perguntas.at(1),
              QStringLiteral("Já existe um compromisso junto ao responsável\n\r"
                             "Bruno na data \n\r"
                             "15/03/2025 das 09:00:00 às 09:30:00.Sendo:\n\r"
                             "Compromisso atual: José da Silva - 52998224725 / Sala 9\n\r"
                             "Arquivo ICS: Maria Souza - 11144477735 / Sala 9\n\r"
                             "Deseja sobrepor o mesmo?"));
    EXPECT_EQ(TCompromisso::TotalCompromissos().ValorOu(-1), 1);
    ASSERT_TRUE(c.Ler(id.toLongLong()).ValorOu(false));
    EXPECT_EQ(c.CpfContrib, QStringLiteral("11144477735"));
    EXPECT_EQ(c.HoraTermino, QStringLiteral("09:30:00"));
}

TEST_F(TCalendarioTest, UmCpfDesconhecidoNaoGravaNenhum)
{
    ASSERT_TRUE(TCompromisso().Excluir(id.toLongLong()).Ok());
    TImportICS base;
    base.Cpf = QStringLiteral("52998224725");
    base.Responsavel = QStringLiteral("Ana");
    base.Data = QStringLiteral("20250320");
    base.HrInicio = QStringLiteral("090000");
    base.HrTermino = QStringLiteral("100000");
    TImportICS desconhecido = base;
    desconhecido.Cpf = QStringLiteral("11144477735");
    desconhecido.Data = QStringLiteral("20250321");
    TImportICS terceiro = base;
    terceiro.Data = QStringLiteral("20250322");
    const auto r = TCalendarioCompromissos::Importar({base, desconhecido, terceiro}, {});
    ASSERT_FALSE(r.Ok());
    EXPECT_TRUE(r.Erro().startsWith(QStringLiteral("Ocorreu erro na execução do processo.")));
    EXPECT_TRUE(r.Erro().contains(QStringLiteral("Compromisso 2")));
    EXPECT_FALSE(r.Erro().contains(QStringLiteral("Compromisso 1")));
    EXPECT_EQ(TCompromisso::TotalCompromissos().ValorOu(-1), 0);
}

TEST_F(TCalendarioTest, PastaSomenteLeituraMantemArquivoAntigo)
{
    const QString arquivo = TCalendarioCompromissos::ArquivoPadrao();
    raiz.CriarArquivo(QStringLiteral("2025/Exportacao/Compromissos.ics"), "antigo");
    const QString pasta = QFileInfo(arquivo).absolutePath();
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const auto r = TCalendarioCompromissos::Exportar({id.toLongLong()}, arquivo, true);
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                     | QFileDevice::ExeOwner);
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(Conteudo(arquivo), QByteArray("antigo"));
}

}   // namespace
