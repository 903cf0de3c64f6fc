#pragma once

#include <QString>

class TJanelaAlbum;

// Put at the start of every open or create of a card file. When anything in
// it fails (an exception leaves the scope), the window goes back to the
// closed state and forgets the file that failed, so the title never names one
// file while the commands act on another and the maintenance commands keep
// working on the last file that opened. The error itself goes on to the
// handler's error box.
class TGuardaAbertura
{
public:
    explicit TGuardaAbertura(TJanelaAlbum &janela);
    ~TGuardaAbertura();
    TGuardaAbertura(const TGuardaAbertura &) = delete;
    TGuardaAbertura &operator=(const TGuardaAbertura &) = delete;

private:
    TJanelaAlbum &m_janela;
    const QString m_nomeAnterior;
    const int m_excecoes;
};
