#pragma once
// The texts of the door: the login and registration panel, its validation
// and its results, and the verification note, in Hungarian, English, German.
#include "app/common/texts.hpp"

namespace hb::app::accounts::texts {

// Login side.
inline constexpr Tr logTitle{"Bejelentkezés", "Login", "Anmeldung"};
inline constexpr Tr logNoAccount{"Nincsen még fiókod?", "Don't have an Account?", "Sie haben noch keinen Account?"};
inline constexpr Tr logForgot{"Elfelejtett?", "Forgot?", "Vergessene?"};
inline constexpr Tr logSwitch{"REGISZTRÁCIÓ", "REGISTER NOW", "REGISTRIERUNG"};
inline constexpr Tr logMain{"BELÉPÉS", "LOGIN", "EINLOGGEN"};
inline constexpr Tr placeholderMail{"Email", "Email", "Email"};
inline constexpr Tr placeholderPassword{"Jelszó", "Password", "Passwort"};
// Registration side.
inline constexpr Tr regTitle{"Regisztráció", "Registration", "Registrierung"};
inline constexpr Tr regNoAccount{"Már van fiókod?", "Do You have an Account?", "Hast du bereits einen Account?"};
inline constexpr Tr regSwitch{"BEJELENTKEZÉS", "LOGIN", "ANMELDUNG"};
inline constexpr Tr regMain{"REGISZTRÁLOK", "REGISTER", "REGISTRIEREN"};
inline constexpr Tr placeholderName{"Név", "Name", "Name"};
inline constexpr Tr placeholderPhone{"Telefonszám", "Phone number", "Telefonnummer"};
inline constexpr Tr passwordHint{"Jelszó minimum 6 karakter!", "Password minimum 6 characters!",
                                 "Passwort mindestens 6 Zeichen!"};

// Validation of the login button.
inline constexpr Tr logNoMail{"Nem adtál meg email címet!", "Enter Your email address!",
                              "Sie haben keine E-Mail-Adresse eingegeben!"};
inline constexpr Tr noPassword{"Nem adtál meg jelszót!", "Enter Your password!", "Sie haben kein Passwort eingegeben!"};
// Validation of the register button (its e-mail error differs from the login side's in German).
inline constexpr Tr regNoName{"Írd be a neved!", "Enter Your Name!", "Gib deinen Namen ein!"};
inline constexpr Tr regNoMail{"Nem adtál meg email címet!", "Enter Your email address!",
                              "Geben sie ihre E-Mailadresse ein!"};
inline constexpr Tr regNoPhone{"Nem adtál meg telefonszámot!", "Enter Your phone number!",
                               "Sie haben keine Telefonnummer eingegeben!"};

// Prompt lines.
inline constexpr Tr loginSuccess{"Bejelentkezés Sikeres", "Login Success", "Anmeldung erfolgreich"};
inline constexpr Tr resetSent{"Az E-mailt elküldtük!", "The e-mail has been sent!", "Die E-Mail wurde gesendet!"};
inline constexpr Tr registrationSuccess{"Regisztráció sikeres", "Registration success", "Registrierung erfolgreich"};
inline constexpr Tr verifyPrompt{"Erősítsd meg az e-mail címed!", "Verify your email address!",
                                 "Bestätige deine Email-Adresse!"};

// The login side's prompt when the stored login holds no credential to sign in with.
inline constexpr Tr loginAgain{"Jelentkezz be újra a jelszavaddal!", "Please log in again with your password!",
                               "Bitte melde dich erneut mit deinem Passwort an!"};

// The verification note.
inline constexpr Tr noteGreeting{"Kedves ", "Dear ", "Lieber "};
inline constexpr Tr noteThanks{"Köszönjük a regisztrációd!", "Thank you for registering!",
                               "Danke für die Registrierung!"};
inline constexpr Tr noteMessage{"Az email címed megerősítéséhez szükséges linket elküldtük!",
                                "The link required to confirm your email address has been sent!",
                                "Der zur Bestätigung Ihrer E-Mail-Adresse erforderliche Link wurde gesendet!"};

}  // namespace hb::app::accounts::texts
