/*
 * Draws delivery protocols as A4 PDF pages, each page holding the same protocol twice, one copy
 * above the other. PDFNumero and PDFData select the protocols by number or by date and pass the
 * list, with a rule for the file names, to Executar. Executar draws each protocol into a file of
 * its own and again into a combined document that stays open for the whole run. Single files are
 * finished one by one, while the combined file appears only at the end, so a failure midway leaves
 * the earlier single files on disk.
 */
#include "TImpressaoProtocolos.h"

#include <common/Log.h>
#include <common/ModeloAno.h>
#include <common/Valor.h>
#include <data/TExercicio.h>

#include <declaration/TDeclaracao.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <declaration/cadastro/TDadosContribuinte.h>

#include <registry/BancoRegistro.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <memory>

namespace {

// Positions are in points from the top left corner of the sheet. The boxes run from 27 to 568,
// which leaves the same margin of 27 on the right of an A4 page 595 points wide.
constexpr double LARGURA_CAIXA = 541;
constexpr double X_CAIXA = 27;
// Copy A ends at 340 + 46 = 386 and copy B begins at 18 + 397 = 415, so the cutting line at 400
// falls between them. Changing a height in DesenharPagina means checking this gap again.
constexpr double DESLOCAMENTO_B = 397;   // copy B sits this much lower

QFont Arial(int tamanho, bool negrito = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(tamanho);
    f.setBold(negrito);
    return f;
}

// Text with its top at y, from x, in a box of that width.
void Texto(QPainter& p, double x, double y, const QString& t, const QFont& fonte,
           double largura = 0, Qt::Alignment alinhamento = Qt::AlignLeft)
{
    p.setFont(fonte);
    // Without a width the box ends at 567 whatever x is, just inside the frame: for x = 50 the
    // width is 517.
    const double w = largura > 0 ? largura : 540 - x + X_CAIXA;
    p.drawText(QRectF(x, y, w, 14), static_cast<int>(alinhamento | Qt::AlignTop), t);
}

// Boxes of a copy overlap slightly: the first ends at 18 + 58 = 76 and the next starts at 74.
// Moving one therefore means moving those below it.
void Caixa(QPainter& p, double topo, double altura)
{
    p.drawRect(QRectF(X_CAIXA, topo, LARGURA_CAIXA, altura));
}

// "%13.2n": two decimals, thousands points, decimal comma; a value that does not convert is 0.
QString ValorImpresso(const QString& valor)
{
    const QString t = valor.trimmed();
    // The comma tells the notation: "1234,5" is read as Brazilian, while "1234.50", the form
    // ValorParaGravar produces, is read with a decimal point.
    std::optional<Valor> v = t.contains(u',') ? Valor::DeTextoBR(t) : Valor::DeTextoPonto(t);
    return v.value_or(Valor()).EmTextoBR(2, Arredonda::MeioParaCima).rightJustified(13, u' ');
}

// Covers two cases: both lines blank, when no declaration could be read, and a declaration whose
// address fields are all empty, which leaves only the separators. The two literals must follow the
// layout built in EnderecoDaDeclaracao, blanks included.
bool SemEndereco(const QStringList& e)
{
    const QString l1 = e.value(0);
    const QString l2 = e.value(1);
    return (l1.trimmed().isEmpty() && l2.trimmed().isEmpty())
           || (l1 == QStringLiteral(" ,  - ") && l2 == QStringLiteral(" -  -  - "));
}

// A PDF document written whole: a temporary file renamed over the target when it closes.
class TDocumento
{
public:
    // A constructor cannot return a failure, so callers must test Aberto() before drawing. When
    // the file does not open there is no writer, and Pintor() has nothing to draw on.
    TDocumento(const QString& arquivo, const QString& criador) : FArquivo(arquivo), FSaida(arquivo)
    {
        // Without this fallback a folder that refuses the temporary file makes the open fail,
        // instead of the target being overwritten in place. An existing PDF thus stays whole until
        // the new one is ready.
        FSaida.setDirectWriteFallback(false);
        if (!FSaida.open(QIODevice::WriteOnly))
            return;
        FEscritor = std::make_unique<QPdfWriter>(&FSaida);
        // At 72 dots per inch one drawing unit is one point, which is what the coordinates of
        // DesenharPagina assume.
        FEscritor->setResolution(72);
        // Zero margins put the origin at the corner of the paper; the page size has to be set
        // before the painter starts on the first page.
        FEscritor->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                             QMarginsF(0, 0, 0, 0), QPageLayout::Point));
        FEscritor->setCreator(criador);
        FEscritor->setTitle(QFileInfo(arquivo).completeBaseName());
        FEscritor->setDocumentXmpMetadata(Xmp(criador));
        FAberto = FPintor.begin(FEscritor.get());
    }

    bool Aberto() const { return FAberto; }
    QPainter& Pintor() { return FPintor; }
    // Call it before drawing each page. Starting the painter already opens page one, so the first
    // call only counts and later calls add a page; otherwise the document would begin with a blank
    // sheet.
    void NovaPagina()
    {
        if (FPaginas++ > 0)
            FEscritor->newPage();
    }
    // Finishes and renames; the error text, "" when written.
    QString Concluir()
    {
        // Also serves as the source of the error text after a failed open, which is how Executar
        // uses it.
        if (!FAberto)
            return QStringLiteral("Não foi possível criar \"%1\": %2.")
                .arg(FArquivo, FSaida.errorString());
        // The order is essential: the painter ends, the writer finishes the PDF into the temporary
        // file, and only then is that file renamed. Committing earlier would publish an incomplete
        // document.
        FPintor.end();
        FEscritor.reset();
        if (!FSaida.commit())
            return QStringLiteral("Não foi possível gravar \"%1\": %2.")
                .arg(FArquivo, FSaida.errorString());
        return {};
    }
    // Drops the temporary file and leaves an existing target untouched. It may follow a failed
    // Concluir, hence the test for a painter that has already ended.
    void Descartar()
    {
        if (FPintor.isActive())
            FPintor.end();
        FEscritor.reset();
        FSaida.cancelWriting();
    }

private:
    // The creator's name goes into the XML without escaping, so it must not contain characters
    // such as "&" or "<". PDFNumero and PDFData pass plain fixed texts.
    static QByteArray Xmp(const QString& criador)
    {
        const QString hoje = QDate::currentDate().toString(Qt::ISODate);
        return QStringLiteral(
                   "<?xpacket begin=\"\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>"
                   "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
                   "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
                   "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
                   "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">"
                   "<dc:creator><rdf:Seq><rdf:li>Tarvel Tecnologia</rdf:li></rdf:Seq></dc:creator>"
                   "<xmp:CreatorTool>%1</xmp:CreatorTool><xmp:CreateDate>%2</xmp:CreateDate>"
                   "</rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end=\"w\"?>")
            .arg(criador, hoje)
            .toUtf8();
    }

    QString FArquivo;
    // Declared before the writer and the painter on purpose: members are destroyed in reverse
    // order, so on an early return the painter goes first, then the writer, and the file they
    // write to last.
    QSaveFile FSaida;
    std::unique_ptr<QPdfWriter> FEscritor;
    QPainter FPintor;
    bool FAberto = false;
    int FPaginas = 0;
};

}   // namespace

// The answer has two elements in every case, both empty when there is no usable declaration.
QStringList TImpressaoProtocolos::EnderecoDaDeclaracao(const TExercicio& exercicio,
                                                       const QString& cpf)
{
    const QString ano = exercicio.Preparacao() ? exercicio.AnoBase() : exercicio.Exercicio();
    const QString arquivo = BuscaDiretorioXML(exercicio.AnoTrabalho(), ano, cpf, false);
    if (arquivo.isEmpty() || !QFileInfo(arquivo).isFile())
        return {QString(), QString()};
    TDeclaracao d(QString{});
    // Only a declaration that exists but fails to load is logged; a missing one is an ordinary
    // case and passes silently.
    if (d.CarregarXml(arquivo) != 0) {
        RegistrarLog(QStringLiteral("Protocolo"), QStringLiteral("Endereço"), d.ErroCarga());
        return {QString(), QString()};
    }
    const TDadosContribuinte& c = d.DadosContribuinte();
    // The separators are written even around empty fields: "Rua", "A", "10" and no complement give
    // "Rua A, 10 - ". SemEndereco recognises an empty address by exactly this pattern.
    return {c.TipoLogradouro() + u' ' + c.Logradouro() + QStringLiteral(", ") + c.Numero()
                + QStringLiteral(" - ") + c.Complemento(),
            c.Bairro() + QStringLiteral(" - ") + c.Cep() + QStringLiteral(" - ")
                + c.MunicipioDescricao() + QStringLiteral(" - ") + c.UF()};
}

// Draws on the painter's current page and starts none, so the caller must have called NovaPagina
// first. It sets pen and brush itself and does not rely on what was drawn before.
void TImpressaoProtocolos::DesenharPagina(QPainter& p, const STR_PTC& ptc,
                                          const QStringList& endereco) const
{
    QPen caneta(Qt::black);
    caneta.setWidthF(0.5);
    p.setPen(caneta);
    p.setBrush(Qt::NoBrush);
    const QFont normal = Arial(10);
    const QFont negrito = Arial(10, true);
    for (int copia = 0; copia < 2; ++copia) {
        const double d = copia * DESLOCAMENTO_B;
        // Issuer.
        Caixa(p, 18 + d, 58);
        Texto(p, 50, 20 + d, QStringLiteral("EMITENTE"), negrito);
        // Missing issuer lines come out blank, since value() accepts an index past the end. The
        // width of 360 ends the text at 410, clear of the protocol number at 419.
        for (int i = 0; i < 3; ++i)
            Texto(p, 50, 33 + d + i * 13, Emitente.value(i), normal, 360);
        Texto(p, 419, 20 + d, QStringLiteral("PROTOCOLO Nº ") + ptc.numero, negrito, 145);
        // Addressee.
        Caixa(p, 74 + d, 58);
        Texto(p, 50, 76 + d, QStringLiteral("DESTINATÁRIO"), negrito);
        Texto(p, 50, 89 + d, ptc.cpf + QStringLiteral(" - ") + ptc.para, normal);
        Texto(p, 50, 102 + d, endereco.value(0), normal);
        Texto(p, 50, 115 + d, endereco.value(1), normal);
        // Subject.
        Caixa(p, 129 + d, 27);
        Texto(p, 50, 136 + d, QStringLiteral("ASSUNTO:"), negrito);
        Texto(p, 110, 136 + d, ptc.assunto, normal);
        // Column headings.
        Caixa(p, 154 + d, 27);
        // The items below repeat these positions and widths, so a column must be changed in both
        // places. Each one ends before the next begins: 50 + 40 = 90 against 91, and 421 + 66 =
        // 487 for the value.
        Texto(p, 50, 161 + d, QStringLiteral("Código"), negrito, 40);
        Texto(p, 91, 161 + d, QStringLiteral("Descrição"), negrito, 230);
        Texto(p, 330, 161 + d, QStringLiteral("Vencimento"), negrito, 90);
        Texto(p, 421, 161 + d, QStringLiteral("Competência"), negrito, 66);
        Texto(p, 487, 161 + d, QStringLiteral("Valor"), negrito, 75, Qt::AlignRight);
        // Items, 14 lines 11 apart.
        Caixa(p, 179 + d, 163);
        const QFont item = Arial(9);
        // The fourteenth line starts at 183 + 13 * 11 = 326 and its text box ends at 340, within
        // the frame that ends at 342. Items after the fourteenth are not drawn.
        for (int i = 0; i < 14 && i < ptc.itens.size(); ++i) {
            const STR_IPTC& it = ptc.itens.at(i);
            const double y = 183 + d + i * 11;
            Texto(p, 50, y, it.historico, item, 40);
            // Cut to 46 characters to keep the description within its column, away from the due
            // date.
            Texto(p, 91, y, it.descricao.left(46), normal, 230);
            Texto(p, 330, y, it.vencimento, normal, 90);
            Texto(p, 421, y, it.competencia, normal, 66);
            // A blank value prints as "0,00", so the column has an amount on each item line. The
            // padding of ValorImpresso is trimmed because the painter aligns to the right itself.
            if (!it.valor.trimmed().isEmpty())
                Texto(p, 487, y, ValorImpresso(it.valor).trimmed(), normal, 75, Qt::AlignRight);
            else
                Texto(p, 487, y, ValorImpresso(QStringLiteral("0")).trimmed(), normal, 75,
                      Qt::AlignRight);
        }
        // Receipt.
        Caixa(p, 340 + d, 46);
        const QFont grande = Arial(12);
        Texto(p, 50, 345 + d, QStringLiteral("Recebimento:"), grande, 150);
        Texto(p, 220, 345 + d, QStringLiteral("Nome:"), grande, 100);
        Texto(p, 50, 366 + d, QStringLiteral("Data:"), grande, 50);
        Texto(p, 115, 366 + d, QStringLiteral("/"), grande, 10);
        Texto(p, 145, 366 + d, QStringLiteral("/"), grande, 10);
        Texto(p, 220, 366 + d, QStringLiteral("Assinatura:"), grande, 100);
    }
    // The cut between the copies.
    p.drawLine(QPointF(X_CAIXA, 400), QPointF(X_CAIXA + LARGURA_CAIXA, 400));
}

// Succeeds with an empty Arquivos when no protocol could be read, so callers must look at the list
// as well as at the result. A failure to find a folder or write a file ends the whole run.
Resultado<TResultadoImpressao>
TImpressaoProtocolos::Executar(const QList<Selecionado>& lista,
                               const std::function<QString(const Selecionado&, int)>& nomeArquivo,
                               const QString& criador)
{
    TResultadoImpressao r;
    const QString combinado =
        DiretorioRelatoriosCartas() + QStringLiteral("/ProtocoloListagem.pdf");
    // The outcome is not tested here: without the folder the document below does not open, and
    // that error is reported.
    QDir().mkpath(DiretorioRelatoriosCartas());
    TDocumento todos(combinado, criador);
    if (!todos.Aberto())
        return Resultado<TResultadoImpressao>::Falha(todos.Concluir());
    int posicao = 0;
    // Common exit for errors once the combined document is open: it drops that document, logs the
    // text and returns it. Single files already finished are not removed.
    auto falhar = [&](const QString& erro) {
        todos.Descartar();
        RegistrarLog(QStringLiteral("Protocolo"), QStringLiteral("PDF"), erro);
        return Resultado<TResultadoImpressao>::Falha(erro);
    };
    for (const Selecionado& s : lista) {
        TProtocolo protocolo(FExercicio);
        if (!protocolo.LePtc(s.numero))
            continue;   // a protocol that cannot be read is left out
        // Counted only after a successful read, so skipped protocols leave no gaps in the numbered
        // file names: if the second of three is unreadable, the third gets position 2.
        ++posicao;
        // When the Endereco function is set it replaces the lookup in the declaration altogether.
        const QStringList endereco =
            Endereco ? Endereco(s.cpf) : EnderecoDaDeclaracao(FExercicio, s.cpf);
        // Once true it stays true for the run. The page is printed all the same, with its address
        // lines blank.
        r.SemEndereco = r.SemEndereco || SemEndereco(endereco);
        const auto pasta = FExercicio.PastaPDFs(s.cpf);
        if (!pasta)
            return falhar(pasta.Erro());
        const QString arquivo = pasta.Valor() + u'/' + nomeArquivo(s, posicao);
        TDocumento um(arquivo, criador);
        if (!um.Aberto())
            return falhar(um.Concluir());
        um.NovaPagina();
        DesenharPagina(um.Pintor(), protocolo.PTC, endereco);
        const QString erro = um.Concluir();
        // The path joins the result only after its file is complete, so Arquivos lists files that
        // were really written.
        if (!erro.isEmpty())
            return falhar(erro);
        r.Arquivos << arquivo;
        todos.NovaPagina();
        DesenharPagina(todos.Pintor(), protocolo.PTC, endereco);
    }
    // The combined document is open but nothing was drawn in it; discarding it avoids leaving a
    // blank PDF or replacing an earlier one.
    if (r.Arquivos.isEmpty()) {
        todos.Descartar();
        return r;
    }
    const QString erro = todos.Concluir();
    if (!erro.isEmpty())
        return falhar(erro);
    r.Combinado = combinado;
    return r;
}

Resultado<TResultadoImpressao> TImpressaoProtocolos::PDFNumero(const QString& inicio,
                                                               const QString& fim)
{
    // The limits are compared as numbers and both ends are included. A start above the end matches
    // nothing and ends in the message for an empty filter.
    const qint64 de = inicio.trimmed().toLongLong();
    const qint64 ate = fim.trimmed().toLongLong();
    auto q = registro::ConsultarRegistro(
        FExercicio,
        QStringLiteral("SELECT p.ProtocoloId, c.Cpf, date(p.Data) FROM Protocolo p "
                       "INNER JOIN Contribuinte c ON c.ContribuinteId = p.ContribuinteId "
                       "WHERE p.Delecao IS NULL AND p.ProtocoloId BETWEEN ? AND ? "
                       "ORDER BY p.ProtocoloId"),
        {de, ate});
    if (!q)
        return Resultado<TResultadoImpressao>::Falha(q.Erro());
    QList<Selecionado> lista;
    // The date stays unset because the file names of this route do not use it.
    while (q.Valor().next())
        lista << Selecionado{q.Valor().value(0).toString(), q.Valor().value(1).toString(), {}};
    if (lista.isEmpty())
        return Resultado<TResultadoImpressao>::Falha(
            QStringLiteral("Não existe dados para o filtro informado"));
    const QString ultimo = fim.trimmed();
    return Executar(
        lista,
        [de, ate, ultimo](const Selecionado& s, int posicao) {
            // A single number gives "protocolo_12_" and the CPF. For a range up to 15 the second
            // protocol becomes "protocolo_numero_2_A_15.pdf", where 2 is its position in the run
            // and not its own number.
            return de == ate
                       ? QStringLiteral("protocolo_%1_%2.pdf").arg(s.numero, s.cpf)
                       : QStringLiteral("protocolo_numero_%1_A_%2.pdf").arg(posicao).arg(ultimo);
        },
        QStringLiteral("Fiscor 10"));
}

// Both days count in full, from 00:00:00 to 23:59:59. The limits are written in the same layout
// that datetime() returns, because the database compares them as text.
Resultado<TResultadoImpressao> TImpressaoProtocolos::PDFData(const QDate& inicio, const QDate& fim)
{
    auto q = registro::ConsultarRegistro(
        FExercicio,
        QStringLiteral("SELECT p.ProtocoloId, c.Cpf, date(p.Data) FROM Protocolo p "
                       "INNER JOIN Contribuinte c ON c.ContribuinteId = p.ContribuinteId "
                       "WHERE p.Delecao IS NULL AND datetime(p.Data) BETWEEN ? AND ? "
                       "ORDER BY p.ProtocoloId"),
        {inicio.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"),
         fim.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 23:59:59")});
    if (!q)
        return Resultado<TResultadoImpressao>::Falha(q.Erro());
    QList<Selecionado> lista;
    while (q.Valor().next())
        lista << Selecionado{q.Valor().value(0).toString(), q.Valor().value(1).toString(),
                             QDate::fromString(q.Valor().value(2).toString(), Qt::ISODate)};
    if (lista.isEmpty())
        return Resultado<TResultadoImpressao>::Falha(
            QStringLiteral("Não existe dados para o filtro informado "));
    const bool umDia = inicio == fim;
    const QString final = fim.toString(QStringLiteral("dd-MM-yyyy"));
    return Executar(
        lista,
        [umDia, final](const Selecionado& s, int) {
            // Over several days the name carries the protocol's own date and the end of the range:
            // number 12 of 5 March 2024, up to 31 March, gives
            // "protocolo_12_data_05032024_A_31-03-2024.pdf".
            return umDia ? QStringLiteral("protocolo_%1_%2.pdf").arg(s.numero, s.cpf)
                         : QStringLiteral("protocolo_%1_data_%2_A_%3.pdf")
                               .arg(s.numero, s.data.toString(QStringLiteral("ddMMyyyy")), final);
        },
        QStringLiteral("Fiscor 8"));
}

QString TImpressaoProtocolos::PerguntaEndereco()
{
    return QStringLiteral("O endereço do Contribuinte no protocolo somente\r"
                          "será exibido, caso o mesmo esteja preenchido no\r"
                          "programa IRPF da Receita Federal do seu computador.\r"
                          "Deseja prosseguir com a emissão do(s) protocolo(s) ?");
}

// With one protocol its own file is opened, since the combined one would show the same page. After
// a run that produced nothing the answer is empty, so test Arquivos first.
QString TImpressaoProtocolos::ArquivoParaAbrir(const TResultadoImpressao& r)
{
    return r.Arquivos.size() == 1 ? r.Arquivos.first() : r.Combinado;
}

// Meant for a successful result whose Arquivos is empty, where MensagemConcluida would have no
// path to show.
QString TImpressaoProtocolos::MensagemNadaGerado()
{
    return QStringLiteral("Nenhum arquivo foi gerado: não foi possível ler os protocolos do "
                          "filtro informado.");
}

QString TImpressaoProtocolos::MensagemConcluida(const TResultadoImpressao& r)
{
    return QStringLiteral("Arquivo(s) gerado(s) com sucesso na pasta ") + ArquivoParaAbrir(r);
}
