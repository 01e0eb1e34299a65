"""Makers of the game's data pack: pictures, sprite descriptions, fonts and
sounds, all drawn or synthesised here. Every maker is deterministic: the same
code gives the same bytes on every run (scripts/gen_data.py drives them)."""
