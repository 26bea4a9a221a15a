# Runs Orca with every text it speaks also written to stdout, one JSON line each ({"spoken": ...}),
# as it goes to the speech server (texts, single characters and echoed keys); the arguments are
# Orca's own.
import json
import sys

import orca.speech as speech


def _said(text):
    sys.stdout.write(json.dumps({"spoken": text}, ensure_ascii=False) + "\n")
    sys.stdout.flush()


def _heard(speak, text_of):
    def heard(*args, **kwargs):
        if not speech.settings.silenceSpeech:
            _said(text_of(*args))
        return speak(*args, **kwargs)
    return heard


speech._speak = _heard(speech._speak, lambda text, *rest: text)
speech.speakCharacter = _heard(speech.speakCharacter, lambda character, *rest: character)
speech.speakKeyEvent = _heard(speech.speakKeyEvent, lambda event, *rest: event.getKeyName())
sys.argv = ["orca"] + sys.argv[1:]
# The launcher's own definitions, without running it: this Orca has a display and accessibility bus
# of its own, so another Orca of this user (a suite run beside this one) is no reason to stop.
launcher_names = {"__name__": "orca_launcher", "__file__": "/usr/bin/orca"}
with open("/usr/bin/orca", encoding="utf-8") as launcher:
    exec(compile(launcher.read(), "/usr/bin/orca", "exec"), launcher_names)
launcher_names["otherOrcas"] = lambda: []
sys.exit(launcher_names["main"]())
