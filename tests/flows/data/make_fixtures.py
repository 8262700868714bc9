#!/usr/bin/env python3
"""Writes the saved states some road scripts start from (tests/flows/data/<name>/).

A state is a data folder as the game leaves it: the device id, the user record (scrambled with
the device id, as the file save mode writes it) and the profile in the preferences. Run it again
after changing a state here; the folders it writes are committed.
"""
import json
import os

DEVICE_ID = "f10e0000f1000000000000000000a11e"  # 32 hex digits, as the game makes them
HERE = os.path.dirname(os.path.abspath(__file__))


def user(jelly, supermarket, spin, job, money, tutorial=False):
    return {"IsNoAd": False, "StartTimeString": "1/1/2026 9:00:00 AM", "CurrentLanguage": "English",
            "LocaleId": 0, "IsVibrationOn": True, "IsMusicOn": True, "IsSoundOn": True,
            "CompletedTutorial": tutorial, "IsRateUs": False, "IsFirstLuckWheel": True,
            "IsSelectedGender": False, "IsSelectedLanguage": True, "IsFirstGame": False,
            "Money": money,
            "Tracking": {"Jelly": jelly, "Supermarket": supermarket, "Spin": spin, "Job": job}}


def profile(name, level, level_up):
    return {"Name": name, "Level": level, "ExperiencePoint": 0.0, "AvatarId": 0,
            "IsLevelUp": level_up}


STATES = {
    # After the first jelly game and its live show: a level-up to 2 waits at home.
    "lead_in": (user(1, 0, 0, 0, 0), profile("You", 2, True)),
    # A player who has played for a while: everything open, coins to spend, renaming allowed.
    "full_home": (user(4, 1, 1, 1, 5000), profile("Streamer", 5, False)),
    # After the third jelly game: the home lets only the Job button take taps.
    "job_gate": (user(3, 1, 0, 0, 1000), profile("Streamer", 3, False)),
    # The tutorial done: the bubble tea game leads on to the burger and the pizza.
    "tutorial_done": (user(1, 0, 0, 0, 0, tutorial=True), profile("You", 2, False)),
    # The older home at level 2: Job open, the restaurant still locked, the tutorial not done.
    "older_level2": (user(3, 1, 1, 1, 1000), profile("You", 2, False)),
    # The older home at level 3 with coins: the restaurant is open.
    "restaurant_player": (user(4, 1, 1, 1, 5000), profile("Diner", 3, False)),
}


def compact(value):
    return json.dumps(value, separators=(",", ":"))


def scrambled(text):
    key = DEVICE_ID.encode()
    data = text.encode()
    return bytes(b ^ key[i % len(key)] for i, b in enumerate(data))


for name, (record, prof) in STATES.items():
    folder = os.path.join(HERE, name)
    os.makedirs(os.path.join(folder, "Save"), exist_ok=True)
    with open(os.path.join(folder, "device_id"), "w") as f:
        f.write(DEVICE_ID)
    with open(os.path.join(folder, "Save", "DataUser"), "wb") as f:
        f.write(scrambled(compact(record)))
    with open(os.path.join(folder, "prefs.json"), "w") as f:
        f.write(compact({"profile_data": {"string": compact(prof)}}))
