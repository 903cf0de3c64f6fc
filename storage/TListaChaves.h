// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <memory>
#include <vector>

class QCollatorSortKey;

// The organize's key list: one field text per card, put in the order of the
// user's locale collation with case and accents ignored (spaces and
// punctuation before digits, digits before letters, accented letters beside
// their base letters). Cards whose texts compare equal keep the order of
// their records. Each text's collation sort key is computed once, when the
// list is sorted, so sorting a million texts costs byte comparisons only.
class TListaChaves
{
public:
    TListaChaves();
    ~TListaChaves();
    TListaChaves(const TListaChaves &) = delete;
    TListaChaves &operator=(const TListaChaves &) = delete;

    // The card's list text: the field text as stored, " {", the number and
    // "}", as the print selection lists a card.
    static QString Chave(const QString &texto, qint32 numero);

    void Limpa();
    // Room for `quantidade` keys, to spare the list its growth copies.
    void Reserva(qsizetype quantidade);
    // `texto` is the field text as stored; `registro` the record it leads back to.
    void Adiciona(QStringView texto, qint32 registro);
    qsizetype Quantidade() const { return qsizetype(m_entradas.size()); }
    // Puts the texts in order; equal ones in the order of their records.
    void Ordena();
    // The record behind the i-th key (in order once Ordena has run).
    qint32 Registro(qsizetype i) const { return m_entradas[size_t(i)].registro; }
    // <0, 0 or >0 as text `a` sorts before, with or after text `b`.
    int Compara(QStringView a, QStringView b) const;

private:
    class TColacao;

    // The sort key's first 16 bytes, big-endian, settle most comparisons
    // without touching the key bytes themselves.
    static constexpr size_t TamanhoPrefixo = 16;
    struct Entrada
    {
        quint64 prefixo[2];
        quint32 inicio; // offset of the text in m_textos; once sorted, of the sort key in m_bytes
        qint32 registro;
    };

    QStringView Texto(const Entrada &entrada) const;
    void CalculaChaves(size_t de, size_t ate, std::vector<char> &bytes, int trabalhador);

    std::unique_ptr<TColacao> m_colacao;
    std::vector<Entrada> m_entradas;
    std::vector<char16_t> m_textos;           // the keys as added, each after its length
    std::vector<char> m_bytes;                // sort keys, each ending in a 0 byte
    std::vector<QCollatorSortKey> m_chavesQt; // used when ICU keys are unavailable
};
