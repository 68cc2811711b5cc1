#pragma once

#include "speech/Voz.h"

// The Windows form of the station's voice: the system's speech interface
// (SAPI's SpVoice), speaking on its own while the station goes on, each text
// cutting off the one before, never read as SAPI's markup. A Spanish voice
// when the PC has one (Spain's when `espana`, else Latin America's, else
// either), else the PC's default voice. Used from the thread that made it.
class VozSapi : public Voz
{
public:
    explicit VozSapi(bool espana);
    ~VozSapi() override;
    // Whether the system gave a voice at all; without one Decir does nothing.
    bool Lista() const { return m_voz != nullptr; }
    // The language code of the voice chosen ("C0A" for Spain's), empty when
    // the default one speaks.
    QString Idioma() const { return m_idioma; }
    void Decir(const QString &texto) override;

private:
    struct ISpVoice *m_voz = nullptr;
    QString m_idioma;
    bool m_com = false; // whether it opened COM on its thread
};
