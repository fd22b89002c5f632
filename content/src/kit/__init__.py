"""Shared building blocks of the content scripts (run inside Blender)."""
