/*
 * Binds the controls of one rest row to references by building each control's name from a field
 * prefix and the row number. A RestRow owns none of them, so the form's controls must outlive it.
 */
#include "config/RestRow.h"

namespace treberon {

std::string restControlName(const char* prefix, int n) { return prefix + std::to_string(n); }

// The names come from the restfield constants, not from the members: Brauerrufwahl of row 3 is
// looked up as "BrauerrufWahl3", with a capital W.
RestRow::RestRow(const Form& form1, int n)
    : number(n),
      Rastwahl(form1.get<CheckBox>(restControlName(restfield::Rastwahl, n))),
      Solltempwahl(form1.get<Edit>(restControlName(restfield::Solltempwahl, n))),
      Solldauerwahl(form1.get<Edit>(restControlName(restfield::Solldauerwahl, n))),
      Brauerrufwahl(form1.get<CheckBox>(restControlName(restfield::Brauerrufwahl, n))),
      Ruehrwerkwahl(form1.get<CheckBox>(restControlName(restfield::Ruehrwerkwahl, n))),
      RWEinWahl(form1.get<Edit>(restControlName(restfield::RWEinWahl, n))),
      RWAusWahl(form1.get<Edit>(restControlName(restfield::RWAusWahl, n))),
      RastMeldeWahl(form1.get<Edit>(restControlName(restfield::RastMeldeWahl, n))),
      RastNameWahl(form1.get<Edit>(restControlName(restfield::RastNameWahl, n))),
      RastTypBtn(form1.get<BitBtn>(restControlName(restfield::RastTypBtn, n))),
      ZF_HA(form1.get<ComboBox>(restControlName(restfield::ZF_HA, n))),
      ZF_RA(form1.get<ComboBox>(restControlName(restfield::ZF_RA, n))),
      ZF_RE(form1.get<ComboBox>(restControlName(restfield::ZF_RE, n))) {}

}  // namespace treberon
