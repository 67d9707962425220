// Base of every object of the declaration tree and the table-driven XML binding behind them.

#include "TMOBase.h"

#include "TEscritorXml.h"

#include <common/Conversoes.h>

#include <bitset>
#include <cstring>

namespace {

constexpr std::size_t MAX_ATRIBUTOS = 256;

// Names and values are short: an inline loop beats a library call here.
inline bool Igual(const char* a, const char* b)
{
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

// Text of an attribute value. The values that fill most of a declaration share one copy.
QString TextoDe(const char* valor)
{
    static const QString zero = QStringLiteral("0,00");
    static const QString n = QStringLiteral("N");
    static const QString s = QStringLiteral("S");
    static const QString z = QStringLiteral("0");
    static const QString um = QStringLiteral("1");
    if (valor[0] == '\0')
        return QString();
    if (valor[1] == '\0') {
        switch (valor[0]) {
        case 'N': return n;
        case 'S': return s;
        case '0': return z;
        case '1': return um;
        default: break;
        }
    } else if (valor[0] == '0' && valor[1] == ',' && valor[2] == '0' && valor[3] == '0'
               && valor[4] == '\0') {
        return zero;
    }
    return QString::fromUtf8(valor);
}

// Blanks and control characters off both ends, as the tax program's readers trim.
QString Aparar(const QString& s)
{
    qsizetype ini = 0;
    qsizetype fim = s.size();
    while (ini < fim && s[ini].unicode() <= ' ')
        ++ini;
    while (fim > ini && s[fim - 1].unicode() <= ' ')
        --fim;
    if (ini == 0 && fim == s.size())
        return s;
    return s.mid(ini, fim - ini);
}

} // namespace

TContextoCarga::TContextoCarga(std::shared_ptr<const pugi::xml_document> documento,
                               const char* fonte, std::size_t tamanho)
    : FDocumento(std::move(documento)), FFonte(fonte), FTamanho(tamanho)
{
    if (FDocumento && FFonte) {
        const pugi::xml_node raiz = FDocumento->document_element();
        const std::ptrdiff_t desloc = raiz.offset_debug();
        if (desloc >= 0)
            FBaseInterna = raiz.name() - desloc;
    }
}

bool TContextoCarga::FechadoComTag(pugi::xml_node vazio) const
{
    const std::ptrdiff_t inicio = vazio.offset_debug();
    if (inicio < 0 || static_cast<std::size_t>(inicio) >= FTamanho)
        return false;
    std::size_t i = static_cast<std::size_t>(inicio);
    char aspa = 0;
    // Straight to the last attribute's value when pugixml left it in place.
    const pugi::xml_attribute ultimo = vazio.last_attribute();
    if (ultimo) {
        const char* v = ultimo.value();
        if (v > FBaseInterna && v < FBaseInterna + FTamanho) {
            const std::size_t p = static_cast<std::size_t>(v - FBaseInterna);
            if (p > static_cast<std::size_t>(inicio)
                && (FFonte[p - 1] == '"' || FFonte[p - 1] == '\'')) {
                i = p;
                aspa = FFonte[p - 1];
            }
        }
    }
    for (; i < FTamanho; ++i) {
        const char c = FFonte[i];
        if (aspa) {
            if (c == aspa)
                aspa = 0;
        } else if (c == '"' || c == '\'') {
            aspa = c;
        } else if (c == '>') {
            return FFonte[i - 1] != '/';
        }
    }
    return false;
}

void TContextoCarga::PrepararNoLido(pugi::xml_node no)
{
    if (!FFonte || !FBaseInterna || no.type() != pugi::node_element)
        return;
    std::vector<pugi::xml_node> pilha{no};
    while (!pilha.empty()) {
        pugi::xml_node n = pilha.back();
        pilha.pop_back();
        if (!n.first_child()) {
            if (FechadoComTag(n))
                n.append_child(pugi::node_pcdata);
            continue;
        }
        for (pugi::xml_node f = n.first_child(); f; f = f.next_sibling()) {
            if (f.type() == pugi::node_element)
                pilha.push_back(f);
        }
    }
}

void TContextoCarga::RegistrarPerdaRendaVariavel(const QString& texto)
{
    if (texto == QLatin1String("0,00"))
        return;
    FPerda = ConverteStringValor(texto);
    FTemPerda = true;
}

TMOBase* TMOBase::SubElemento(int)
{
    return nullptr;
}

QString TMOBase::RetornarXml(const char* nome) const
{
    TEscritorXml saida;
    EscreverXml(saida, nome);
    if (!saida.Ok())
        return QString();
    return QString::fromStdString(saida.Texto());
}

TExtrasXml& TMOBase::ExtrasParaCarga(TContextoCarga& contexto)
{
    // Kept nodes may be shared by copies of this object (Assign): those are never changed, a
    // load that adds to them works on its own copy.
    if (!FExtras || FExtras.use_count() > 1)
        FExtras = FExtras ? std::make_shared<TExtrasXml>(*FExtras)
                          : std::make_shared<TExtrasXml>();
    auto& r = const_cast<TExtrasXml&>(*FExtras);
    bool tem = false;
    for (const auto& d : r.Documentos)
        tem = tem || d == contexto.Documento();
    if (!tem)
        r.Documentos.push_back(contexto.Documento());
    return r;
}

void TMOBase::GuardarFilhoExtra(int depois, pugi::xml_node no, TContextoCarga& contexto)
{
    contexto.PrepararNoLido(no);
    ExtrasParaCarga(contexto).Filhos.push_back({depois, no});
}

void TMOBase::LerAtributos(pugi::xml_node elemento, TContextoCarga& contexto)
{
    const std::vector<TAtributo>& tabela = Descricao().Atributos;
    const std::size_t n = tabela.size();
    Q_ASSERT(n <= MAX_ATRIBUTOS);
    std::bitset<MAX_ATRIBUTOS> lidos;
    std::size_t cursor = 0;
    int ultimo = -1;
    TExtrasXml* extras = nullptr;

    for (pugi::xml_attribute a = elemento.first_attribute(); a; a = a.next_attribute()) {
        const char* nome = a.name();
        // Files in the tax program's order match at the cursor; others are looked up.
        std::size_t i = n;
        if (cursor < n && Igual(tabela[cursor].Nome, nome)) {
            i = cursor;
        } else {
            for (std::size_t k = 0; k < n; ++k) {
                if (Igual(tabela[k].Nome, nome)) {
                    i = k;
                    break;
                }
            }
        }
        if (i == n) {
            // An older name of an attribute the element does not also carry under its new name.
            for (std::size_t k = 0; k < n; ++k) {
                if (tabela[k].NomeAntigo && Igual(tabela[k].NomeAntigo, nome)
                    && !elemento.attribute(tabela[k].Nome)) {
                    i = k;
                    break;
                }
            }
        }
        if (i == n || lidos[i]) {
            if (!extras)
                extras = &ExtrasParaCarga(contexto);
            extras->Atributos.push_back({ultimo, a});
            continue;
        }
        lidos[i] = true;
        cursor = i + 1;
        ultimo = static_cast<int>(i);
        const TAtributo& t = tabela[i];
        if (t.CampoTexto) {
            QString valor = TextoDe(a.value());
            this->*t.CampoTexto = t.Aparar ? Aparar(valor) : std::move(valor);
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (!lidos[i] && tabela[i].CampoTexto)
            this->*tabela[i].CampoTexto = tabela[i].TextoAusente;
    }
}

void TMOBase::LimparAtributos()
{
    for (const TAtributo& t : Descricao().Atributos) {
        if (t.CampoTexto)
            this->*t.CampoTexto = t.TextoLimpo;
    }
    FExtras.reset();
}

void TMOBase::LimparDados()
{
    LimparAtributos();
    const auto& filhos = Descricao().SubElementos;
    for (int i = 0; i < static_cast<int>(filhos.size()); ++i) {
        if (TMOBase* f = SubElemento(i))
            f->LimparDados();
    }
}

void TMOBase::CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto)
{
    LerAtributos(elemento, contexto);
    const auto& nomes = Descricao().SubElementos;
    const int n = static_cast<int>(nomes.size());
    int cursor = 0;
    int ultimo = -1;
    for (pugi::xml_node f = elemento.first_child(); f; f = f.next_sibling()) {
        if (f.type() == pugi::node_pcdata && !*f.value())
            continue;   // the mark of an element written open and closed
        int i = n;
        if (f.type() == pugi::node_element) {
            if (cursor < n && Igual(nomes[static_cast<std::size_t>(cursor)], f.name())) {
                i = cursor;
            } else {
                for (int k = 0; k < n; ++k) {
                    if (Igual(nomes[static_cast<std::size_t>(k)], f.name())) {
                        i = k;
                        break;
                    }
                }
            }
        }
        TMOBase* sub = i < n ? SubElemento(i) : nullptr;
        if (!sub) {
            GuardarFilhoExtra(ultimo, f, contexto);
            continue;
        }
        sub->CarregarDados(f, contexto);
        cursor = i + 1;
        ultimo = i;
    }
}

void TMOBase::EscreverAtributos(TEscritorXml& saida) const
{
    const std::vector<TAtributo>& tabela = Descricao().Atributos;
    const std::vector<TExtrasXml::TAtributoExtra>* extras =
        FExtras && !FExtras->Atributos.empty() ? &FExtras->Atributos : nullptr;
    auto escreverExtras = [&](int depois) {
        if (!extras)
            return;
        for (const auto& e : *extras) {
            if (e.Depois == depois)
                saida.AtributoUtf8(e.Atributo.name(), e.Atributo.value());
        }
    };
    escreverExtras(-1);
    for (std::size_t i = 0; i < tabela.size(); ++i) {
        const TAtributo& t = tabela[i];
        if (!t.CampoTexto) {
            saida.AtributoUtf8(t.Nome, t.Limpo);
        } else {
            const QString& valor = this->*t.CampoTexto;
            if (valor.isEmpty() && t.MascaraVazio)
                saida.AtributoUtf8(t.Nome, t.MascaraVazio);
            else
                saida.Atributo(t.Nome, valor);
        }
        escreverExtras(static_cast<int>(i));
    }
}

void TMOBase::EscreverFilhosExtras(TEscritorXml& saida, int depois) const
{
    if (!FExtras)
        return;
    for (const auto& e : FExtras->Filhos) {
        if (e.Depois == depois)
            saida.NoLido(e.No);
    }
}

void TMOBase::EscreverXml(TEscritorXml& saida, const char* nome) const
{
    saida.Abrir(nome);
    EscreverAtributos(saida);
    const auto& nomes = Descricao().SubElementos;
    if (nomes.empty() && !TemFilhosExtras()) {
        saida.FecharVazio();
        return;
    }
    saida.FecharAbertura();
    EscreverFilhosExtras(saida, -1);
    for (int i = 0; i < static_cast<int>(nomes.size()); ++i) {
        if (const TMOBase* f = SubElementoLeitura(i))
            f->EscreverXml(saida, nomes[static_cast<std::size_t>(i)]);
        EscreverFilhosExtras(saida, i);
    }
    saida.Fechar(nome);
}
